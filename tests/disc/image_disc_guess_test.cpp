// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets made elsewhere: a file the sheet names that is not there is found by a guess (another
// letter case, or the sheet's own name), read as what it is, said once and kept as the disc's
// note while the guessed file is there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;

constexpr std::int64_t kFrames = 300;

struct GuessCase {
    const char* name;
    const char* sheetName;
    const char* sheet;
    const char* fileWritten;  // the file there is: raw samples unless it is a .flac
    const char* named;        // what the sheet names; not there
    const char* note;
};

void PrintTo(const GuessCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kOneTrackCue = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

std::vector<std::byte> WholeDisc(ImageDisc& disc, std::int64_t frames) {
    std::vector<std::byte> all(static_cast<std::size_t>(frames) * kBytesPerFrame);
    EXPECT_TRUE(disc.read(0, static_cast<std::size_t>(frames), all.data()));
    return all;
}

void Touch(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
}

class ImageGuessTest : public ::testing::TestWithParam<GuessCase> {
protected:
    void SetUp() override {
        const GuessCase& c = GetParam();
        const std::string file = c.fileWritten;
        if (file.size() > 5 && file.substr(file.size() - 5) == ".flac") {
            discfiles::WriteSoundFile(folder.path(file), audio);  // FLAC
        } else {
            folder.write(file, audio);
        }
        folder.write(c.sheetName, std::string(c.sheet));
    }
    std::string sheetPath() const { return folder.path(GetParam().sheetName); }

    TempFolder folder;
    std::vector<std::byte> audio = PatternFrames(1, kFrames);
    std::ostringstream messages;
};

TEST_P(ImageGuessTest, PlaysTheFileFoundSayingTheGuessOnce) {
    const GuessCase& c = GetParam();
    ImageDisc disc(sheetPath(), messages);
    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << disc.problem();
    EXPECT_EQ(layout->endFrame, kFrames);
    EXPECT_TRUE(WholeDisc(disc, kFrames) == audio);
    EXPECT_EQ(disc.notes(), std::vector<std::string>{c.note});
    const std::string said = sheetPath() + ": " + c.note + "\n";
    EXPECT_EQ(messages.str(), said);

    // Read again (the sheet touched, then its file): the same disc, the guess not said again.
    Touch(sheetPath());
    EXPECT_EQ(disc.layout(), layout);
    Touch(folder.path(c.fileWritten));
    EXPECT_EQ(disc.layout(), layout);
    EXPECT_EQ(disc.generation(), 0u);
    EXPECT_EQ(disc.notes(), std::vector<std::string>{c.note});
    EXPECT_EQ(messages.str(), said);
}

// A file by the name the sheet writes turns up: the guess holds while its file is there, and
// once that has gone the sheet's own name is read, with nothing to tell.
TEST_P(ImageGuessTest, TheGuessHoldsWhileItsFileIsThere) {
    const GuessCase& c = GetParam();
    ImageDisc disc(sheetPath(), messages);
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();
    const auto other = PatternFrames(2, kFrames);
    folder.write(c.named, other);
    Touch(sheetPath());
    ASSERT_TRUE(disc.layout().has_value());
    EXPECT_TRUE(WholeDisc(disc, kFrames) == audio);
    EXPECT_EQ(disc.generation(), 0u);

    std::filesystem::remove(folder.path(c.fileWritten));
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_TRUE(WholeDisc(disc, kFrames) == other);
    EXPECT_TRUE(disc.notes().empty());
}

const std::string kCaseBlindCue = "FILE \"CDDA.BIN\" BINARY\n" + kOneTrackCue;
const std::string kRenamedCue = "FILE \"Album.bin\" BINARY\n" + kOneTrackCue;
const std::string kCaseBlindToc = cdioimages::TocOf("CDDA.BIN", {kFrames});

INSTANTIATE_TEST_SUITE_P(
    Sheets, ImageGuessTest,
    ::testing::Values(GuessCase{"CueNamingAnotherLetterCase", "disc.cue", kCaseBlindCue.c_str(),
                                "cdda.bin", "CDDA.BIN", "\"CDDA.BIN\" read as \"cdda.bin\""},
                      GuessCase{"CueNamingARenamedFile", "disc.cue", kRenamedCue.c_str(),
                                "disc.bin", "Album.bin", "\"Album.bin\" read as \"disc.bin\""},
                      // A BINARY line, and the file the guess finds is FLAC: read as FLAC.
                      GuessCase{"CueNamingARenamedFileNowFlac", "disc.cue", kRenamedCue.c_str(),
                                "disc.flac", "Album.bin", "\"Album.bin\" read as \"disc.flac\""},
                      GuessCase{"TocNamingAnotherLetterCase", "disc.toc", kCaseBlindToc.c_str(),
                                "cdda.bin", "CDDA.BIN", "\"CDDA.BIN\" read as \"cdda.bin\""}),
    [](const ::testing::TestParamInfo<GuessCase>& p) { return std::string(p.param.name); });

// Nothing to guess from: the sheet's name is said as missing, as ever.
TEST(ImageGuess, TwoFilesOfTheSheetsNameAreNoGuess) {
    TempFolder folder;
    folder.write("disc.bin", PatternFrames(1, kFrames));
    folder.write("disc.wav", PatternFrames(1, kFrames));
    folder.write("disc.cue", "FILE \"Album.bin\" BINARY\n" + kOneTrackCue);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.problem(),
              folder.path("disc.cue") + ":1: cannot open \"Album.bin\": no such file");
    EXPECT_TRUE(disc.notes().empty());
}

}  // namespace
}  // namespace vantor
