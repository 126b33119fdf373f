// SPDX-License-Identifier: GPL-3.0-or-later
// Which titles an image gives, from its sheet and from the tags of the sound files it names.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "disc/CueSheet.h"
#include "disc/ImageText.h"

namespace vantor {
namespace {

struct TextCase {
    const char* name;
    std::string sheet;
    std::vector<SoundTags> tags;  // by file
    DiscText text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageTextFrom : public ::testing::TestWithParam<TextCase> {};

TEST_P(ImageTextFrom, SheetAndTags) {
    const auto parse = ParseCueSheet(GetParam().sheet);
    ASSERT_TRUE(parse.ok()) << parse.reason();
    EXPECT_EQ(ImageTextOf(*parse, GetParam().tags), GetParam().text);
}

const std::string kPerTrack =
    "FILE \"1.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
    "FILE \"2.flac\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Own Title\"\n    INDEX 01 00:00:00\n"
    "FILE \"3.flac\" WAVE\n  TRACK 03 AUDIO\n    INDEX 00 00:00:00\n"
    "FILE \"4.flac\" WAVE\n    INDEX 01 00:00:00\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageTextFrom,
    ::testing::Values(
        TextCase{"TheSheetAlone",
                 "PERFORMER Band\nTITLE \"The Album\"\nFILE a.bin BINARY\n"
                 "  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    INDEX 01 00:10:00\n"
                 "  TRACK 03 AUDIO\n    PERFORMER Guest\n    INDEX 01 00:20:00\n",
                 {{}},
                 {{"The Album", "Band"}, {{1, {"One", ""}}, {3, {"", "Guest"}}}}},
        TextCase{"NoTextAtAll",
                 "FILE a.bin BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                 {{}},
                 {}},
        // The sheet's own title wins over the tag; the tag of the file where a track starts
        // names it, so track 3 (whose pregap is in the file before) is named by 4.flac.
        TextCase{"OneFilePerTrack",
                 "TITLE \"Sheet Album\"\n" + kPerTrack,
                 {{"Tag One", "Ann", "Tag Album"},
                  {"Tag Two", "Bo", "Tag Album"},
                  {"Pregap", "Nobody", ""},
                  {"Tag Three", "", "Tag Album"}},
                 {{"Sheet Album", ""},
                  {{1, {"Tag One", "Ann"}}, {2, {"Own Title", "Bo"}}, {3, {"Tag Three", ""}}}}},
        TextCase{"TheAlbumTagNamesADiscWithoutATitle",
                 kPerTrack,
                 {{"", "", "Tag Album"}, {}, {}, {}},
                 {{"Tag Album", ""}, {{2, {"Own Title", ""}}}}},
        // One file for the whole disc: its title is no track's, its artist is the disc's.
        TextCase{"OneFileForTheDisc",
                 "FILE disc.flac WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    TITLE Second\n    INDEX 01 00:10:00\n",
                 {{"Whole Disc", "Band", "The Album"}},
                 {{"The Album", "Band"}, {{2, {"Second", ""}}}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
