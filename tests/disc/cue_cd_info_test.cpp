// SPDX-License-Identifier: GPL-3.0-or-later
// An independent check of the image reader: libcdio's cd-info must see the same track starts and
// audio length in a generated image. (cd-info reads only single-file sheets whose file is named
// like the sheet, and takes no account of PREGAP, so the sheets here keep to that.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "disc/ImageDisc.h"
#include "fakes/CdInfo.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;

struct CdInfoCase {
    const char* name;
    std::int64_t frames;
    const char* tracks;  // the sheet after its FILE line
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const CdInfoCase& c, std::ostream* os) {
    *os << c.name;
}

class CdInfoAgreementTest : public ::testing::TestWithParam<CdInfoCase> {};

TEST_P(CdInfoAgreementTest, TrackStartsAndLengthAgree) {
    TempFolder folder;
    folder.write("image.bin", PatternFrames(1, GetParam().frames));
    folder.write("image.cue", std::string("FILE \"image.bin\" BINARY\n") + GetParam().tracks);

    std::string problem;
    const auto theirs = discfiles::CdInfoLayout(folder.path("image.cue"), problem);
    ASSERT_TRUE(theirs.has_value()) << problem;
    ImageDisc disc(folder.path("image.cue"));
    const auto ours = disc.layout();
    ASSERT_TRUE(ours.has_value()) << disc.problem();
    EXPECT_EQ(ours->trackStarts, theirs->trackStarts);
    EXPECT_EQ(ours->endFrame, theirs->endFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Images, CdInfoAgreementTest,
    ::testing::Values(
        CdInfoCase{"ThreeTracks", 750,
                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n"
                   "  TRACK 03 AUDIO\n    INDEX 01 00:07:10\n"},
        CdInfoCase{"IndexZeroBeforeEveryTrack", 750,
                   "  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n    INDEX 01 00:04:00\n"
                   "  TRACK 03 AUDIO\n    INDEX 00 00:06:70\n    INDEX 01 00:07:10\n"},
        CdInfoCase{
            "TwelveTracksOfOddLengths", 12 * 97 + 5,
            "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:22\n"
            "  TRACK 03 AUDIO\n    INDEX 01 00:02:44\n  TRACK 04 AUDIO\n    INDEX 01 00:03:66\n"
            "  TRACK 05 AUDIO\n    INDEX 01 00:05:13\n  TRACK 06 AUDIO\n    INDEX 01 00:06:35\n"
            "  TRACK 07 AUDIO\n    INDEX 01 00:07:57\n  TRACK 08 AUDIO\n    INDEX 01 00:09:04\n"
            "  TRACK 09 AUDIO\n    INDEX 01 00:10:26\n  TRACK 10 AUDIO\n    INDEX 01 00:11:48\n"
            "  TRACK 11 AUDIO\n    INDEX 01 00:12:70\n  TRACK 12 AUDIO\n    INDEX 01 00:14:17\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
