// SPDX-License-Identifier: GPL-3.0-or-later
// Failures said: a TOC refused names its line once; a file cut short under a disc being read
// takes the disc away, saying why once, and it stays away until its files change again; a file
// shorter than its TOC says is refused at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;

std::vector<std::byte> Cut(std::vector<std::byte> bytes, std::int64_t frames) {
    bytes.resize(static_cast<std::size_t>(frames) * kBytesPerFrame);
    return bytes;
}

struct CutCase {
    const char* name;
    const char* sheetName;
    std::string sheet;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageCutShortTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(ImageCutShortTest, IsADiscGoneUntilItsFileChangesAgain) {
    const CutCase& c = GetParam();
    TempFolder folder;
    const auto audio = PatternFrames(1, 600);
    folder.write("a.bin", audio);
    folder.write(c.sheetName, c.sheet);
    const std::string sheet = folder.path(c.sheetName);
    std::ostringstream messages;
    ImageDisc disc(sheet, messages);
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();

    // Cut short in place while the disc plays: the read comes back short and false.
    folder.write("a.bin", Cut(audio, 100));
    std::vector<std::byte> out(15 * kBytesPerFrame);
    EXPECT_FALSE(disc.read(300, 15, out.data()));
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    const std::string why = sheet + ": \"a.bin\" ends before the image does (it was cut short)";
    EXPECT_EQ(disc.problem(), why);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(disc.layout().has_value()) << "no disc brought back in silence";
    }
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_EQ(messages.str(), why + "\n");

    folder.write("a.bin", audio);  // mended
    EXPECT_TRUE(disc.layout().has_value()) << disc.problem();
    EXPECT_EQ(disc.generation(), 2u);
    EXPECT_TRUE(disc.read(300, 15, out.data()));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ImageCutShortTest,
    ::testing::Values(CutCase{"Cue", "disc.cue",
                              "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"},
                      CutCase{"Toc", "disc.toc", cdioimages::TocOf("a.bin", {600})}),
    [](const ::testing::TestParamInfo<CutCase>& p) { return std::string(p.param.name); });

struct RefusedCase {
    const char* name;
    std::string toc;
    std::string problem;  // after "<toc>: "
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class TocRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TocRefusedTest, SaysWhyWithTheLineOnce) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 300));
    folder.write("disc.toc", c.toc);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.toc"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    const std::string said = folder.path("disc.toc") + ": " + c.problem;
    EXPECT_EQ(disc.problem(), said);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(messages.str(), said + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tocs, TocRefusedTest,
    ::testing::Values(
        RefusedCase{"UnknownKeyword", "CD_DA\nTRACK AUDIO\nBOGUS\n",
                    "line 3: \"BOGUS\" where FILE, DATAFILE, SILENCE or ZERO should be"},
        RefusedCase{"MissingFile", "CD_DA\nTRACK AUDIO\nFILE \"gone.bin\" 0\n",
                    "line 3: cannot open \"gone.bin\": no such file"},
        // The file holds 300 frames, the TOC says 400: refused at once, not cut short later.
        RefusedCase{"FileShorterThanTheTocSays", cdioimages::TocOf("a.bin", {400}),
                    "line 4: the data reaches past the end of \"a.bin\" (235200 samples wanted, "
                    "176400 there)"},
        RefusedCase{"DataOnly", "CD_ROM\nTRACK MODE1\nDATAFILE \"a.bin\"\n",
                    "a data-only disc (the TOC has no audio track)"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantor
