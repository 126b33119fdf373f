#include <gtest/gtest.h>

#include "disc/CueSheet.h"
#include "disc/MsfText.h"

namespace vantor {
namespace {

TEST(CueSheetTest, TextsBelongToTheDiscBeforeTheFirstTrackAndToTheirTrackAfter) {
    const auto parse = ParseCueSheet(
        "CATALOG 1234567890123\n"
        "PERFORMER \"The Band\"\n"
        "TITLE \"The Album\"\n"
        "FILE \"one.wav\" WAVE\n"
        "  TRACK 01 AUDIO\n"
        "    TITLE \"First Song\"\n"
        "    PERFORMER \"Guest\"\n"
        "    SONGWRITER \"Writer\"\n"
        "    ISRC USABC1234567\n"
        "    INDEX 01 00:00:00\n"
        "FILE Second Part.bin MOTOROLA\n"
        "  TRACK 02 MODE1/2048\n"
        "    INDEX 01 00:00:00\n");
    ASSERT_TRUE(parse.sheet.has_value()) << parse.error.line << ": " << parse.error.message;
    const CueSheet& sheet = *parse.sheet;
    EXPECT_EQ(sheet.catalog, "1234567890123");
    EXPECT_EQ(sheet.performer, "The Band");
    EXPECT_EQ(sheet.title, "The Album");
    ASSERT_EQ(sheet.tracks.size(), 2u);
    EXPECT_EQ(sheet.tracks[0].title, "First Song");
    EXPECT_EQ(sheet.tracks[0].performer, "Guest");
    EXPECT_EQ(sheet.tracks[0].songwriter, "Writer");
    EXPECT_EQ(sheet.tracks[0].isrc, "USABC1234567");
    EXPECT_EQ(sheet.tracks[1].title, "");
    EXPECT_FALSE(sheet.tracks[1].audio);
    EXPECT_EQ(sheet.tracks[1].sectorBytes, 2048);

    ASSERT_EQ(sheet.files.size(), 2u);
    EXPECT_EQ(sheet.files[1].name, "Second Part.bin");
    EXPECT_EQ(sheet.files[1].type, CueFileType::Motorola);
    EXPECT_EQ(sheet.files[1].line, 11);
    EXPECT_EQ(sheet.tracks[1].start().file, 1);
}

TEST(CueSheetTest, IndexRefersToTheFileInForceAtItsLine) {
    const auto parse = ParseCueSheet(
        "FILE \"a.wav\" WAVE\n"
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    INDEX 00 03:10:74\n"
        "FILE \"b.wav\" WAVE\n    INDEX 01 00:00:00\n");
    ASSERT_TRUE(parse.sheet.has_value());
    const CueTrack& second = parse.sheet->tracks[1];
    ASSERT_EQ(second.indexes.size(), 2u);
    EXPECT_EQ(second.indexes[0].file, 0);
    EXPECT_EQ(second.indexes[0].frame, (3 * 60 + 10) * 75 + 74);
    EXPECT_EQ(second.indexes[1].file, 1);
    EXPECT_EQ(second.indexes[1].line, 7);
}

TEST(CueSheetTest, TimeTextHasTwoDigitFields) {
    EXPECT_EQ(MsfText(0), "00:00:00");
    EXPECT_EQ(MsfText((61 * 60 + 5) * 75 + 74), "61:05:74");
}

}  // namespace
}  // namespace vantor
