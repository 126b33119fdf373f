// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "disc/CueSheet.h"
#include "disc/MsfText.h"

namespace vantor {
namespace {

// One sheet carries both scopes: TITLE and PERFORMER lines above the first TRACK fill the sheet's
// own fields, and the same keywords below a TRACK fill that track's. "First Song" must therefore
// not overwrite "The Album".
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
    ASSERT_TRUE(parse.ok()) << parse.problem().line << ": " << parse.reason();
    EXPECT_TRUE(parse.notes().empty()) << "CATALOG, SONGWRITER and ISRC are known lines";
    const CueSheet& sheet = *parse;
    EXPECT_EQ(sheet.performer, "The Band");
    EXPECT_EQ(sheet.title, "The Album");
    ASSERT_EQ(sheet.tracks.size(), 2u);
    EXPECT_EQ(sheet.tracks[0].title, "First Song");
    EXPECT_EQ(sheet.tracks[0].performer, "Guest");
    // The second track has no TITLE of its own, and neither the disc's nor the previous track's
    // may carry over: a text not given stays empty.
    EXPECT_EQ(sheet.tracks[1].title, "");
    EXPECT_FALSE(sheet.tracks[1].audio);
    EXPECT_EQ(sheet.tracks[1].sectorBytes, 2048);

    ASSERT_EQ(sheet.files.size(), 2u);
    // The name is written without quotes, so its space has to survive: only the last word,
    // MOTOROLA, is the type.
    EXPECT_EQ(sheet.files[1].name, "Second Part.bin");
    EXPECT_EQ(sheet.files[1].type, CueFileType::Motorola);
    EXPECT_EQ(sheet.files[1].line, 11);
    // An index holds its file as a zero-based position in files, so 1 is "Second Part.bin".
    EXPECT_EQ(sheet.tracks[1].start().file, 1);
}

// Track 02 starts its INDEX 00 in a.wav and has its INDEX 01 in b.wav, as a FILE line may stand
// inside a track. Each index must keep its own file; one file per track could not express this.
TEST(CueSheetTest, IndexRefersToTheFileInForceAtItsLine) {
    const auto parse = ParseCueSheet(
        "FILE \"a.wav\" WAVE\n"
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    INDEX 00 03:10:74\n"
        "FILE \"b.wav\" WAVE\n    INDEX 01 00:00:00\n");
    ASSERT_TRUE(parse.ok());
    const CueTrack& second = parse->tracks[1];
    ASSERT_EQ(second.indexes.size(), 2u);
    EXPECT_EQ(second.indexes[0].file, 0);
    // With 75 frames to a second, 03:10:74 is 190 * 75 + 74 = 14324; 74 is the highest frame
    // number a second can have.
    EXPECT_EQ(second.indexes[0].frame, (3 * 60 + 10) * 75 + 74);
    EXPECT_EQ(second.indexes[1].file, 1);
    EXPECT_EQ(second.indexes[1].line, 7);
}

// A sheet comes in one encoding: UTF-8, or Latin-1 when it is not UTF-8 throughout. Texts are
// given in UTF-8; file names keep the bytes written, which are the file's name on the disk.
struct EncodingCase {
    const char* name;
    std::string sheet;
    // Expected in UTF-8 for the disc's and the track's title and performer alike, since the sheet
    // repeats one text in all four places.
    std::string title;
    // The expected bytes of the name, which in a Latin-1 sheet differ in encoding from the title.
    std::string fileName;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EncodingCase.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class CueSheetEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CueSheetEncoding, TextsComeInUtf8) {
    const EncodingCase& c = GetParam();
    const auto parse = ParseCueSheet(c.sheet);
    ASSERT_TRUE(parse.ok()) << parse.reason();
    EXPECT_EQ(parse->title, c.title);
    EXPECT_EQ(parse->performer, c.title);
    EXPECT_EQ(parse->tracks[0].title, c.title);
    EXPECT_EQ(parse->tracks[0].performer, c.title);
    EXPECT_EQ(parse->files[0].name, c.fileName);
}

// Writes the text quoted as TITLE and bare as PERFORMER, for the disc and for the track. The
// comment lands in a REM line, where a byte can decide the encoding of the sheet without touching
// any value compared.
std::string EncodedSheet(const std::string& text, const std::string& file,
                         const std::string& comment = "") {
    return "REM " + comment + "\nTITLE \"" + text + "\"\nPERFORMER " + text + "\nFILE \"" + file +
           "\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"" + text + "\"\n    PERFORMER " + text +
           "\n    INDEX 01 00:00:00\n";
}

// In the Latin-1 case the byte E9 becomes C3 A9 in the title but stays E9 in the file name. In the
// last case a single F6 in the REM line is not UTF-8, so the title's C3 and A9 are each converted
// alone, giving C3 83 C2 A9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CueSheetEncoding,
    ::testing::Values(EncodingCase{"Utf8", EncodedSheet("Caf\xC3\xA9", "Caf\xC3\xA9.bin"),
                                   "Caf\xC3\xA9", "Caf\xC3\xA9.bin"},
                      EncodingCase{"Latin1", EncodedSheet("Caf\xE9", "Caf\xE9.bin"), "Caf\xC3\xA9",
                                   "Caf\xE9.bin"},
                      EncodingCase{"Utf8ByteOrderMark",
                                   "\xEF\xBB\xBF" + EncodedSheet("\xC3\xA9t\xC3\xA9", "a.bin"),
                                   "\xC3\xA9t\xC3\xA9", "a.bin"},
                      // One byte that is not UTF-8 anywhere makes the whole sheet Latin-1, so texts
                      // that happen to be well-formed UTF-8 are read as Latin-1 too.
                      EncodingCase{"Latin1ElsewhereInTheSheet",
                                   EncodedSheet("Caf\xC3\xA9", "a.bin", "ripped by J\xF6rg"),
                                   "Caf\xC3\x83\xC2\xA9", "a.bin"}),
    [](const auto& test) { return std::string(test.param.name); });

// TITLE and PERFORMER as people write them (the text after the keyword), each with the value the
// sheet must keep, for the disc and for a track.
TEST(CueSheetTest, TextValuesTakeTheRestOfTheLine) {
    // Only the outermost double quotes are delimiters: inner ones stay, a missing closing one is
    // tolerated, and blanks after the closing one are dropped. Single quotes are ordinary
    // characters, and runs of spaces inside a text are kept.
    const struct {
        const char* written;
        const char* value;
    } cases[] = {
        {"\"Plain\"", "Plain"},
        {"Words  With Spaces", "Words  With Spaces"},
        {"\"Not closed", "Not closed"},
        {R"("Say "Hi" Now")", "Say \"Hi\" Now"},
        {"\"\"", ""},
        {"\"Trailing\"   ", "Trailing"},
        {"'Single quotes stay'", "'Single quotes stay'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string title = std::string("TITLE ") + c.written + "\n";
        const std::string performer = std::string("PERFORMER ") + c.written + "\n";
        // The same two lines are used twice, above FILE for the disc and below TRACK for the
        // track, so both scopes must treat a value alike.
        const auto parse =
            ParseCueSheet(title + performer + "FILE a.bin BINARY\n  TRACK 01 AUDIO\n    " + title +
                          "    " + performer + "    INDEX 01 00:00:00\n");
        ASSERT_TRUE(parse.ok()) << parse.problem().line << ": " << parse.reason();
        EXPECT_EQ(parse->title, c.value);
        EXPECT_EQ(parse->performer, c.value);
        EXPECT_EQ(parse->tracks[0].title, c.value);
        EXPECT_EQ(parse->tracks[0].performer, c.value);
    }
}

TEST(CueSheetTest, FileNamesWithAndWithoutQuotes) {
    // The type is the last word in either letter case, and what lies between FILE and it is the
    // name. Quotes may be absent, unclosed or part of the name, as in say "x".flac.
    const struct {
        const char* line;
        const char* name;
        CueFileType type;
    } cases[] = {
        {"FILE \"a b.bin\" BINARY", "a b.bin", CueFileType::Binary},
        {"FILE a  b.bin binary", "a  b.bin", CueFileType::Binary},
        {"FILE \"a b.bin BINARY", "a b.bin", CueFileType::Binary},
        {R"(FILE "say "x".flac" WAVE)", "say \"x\".flac", CueFileType::Wave},
        {"FILE album.flac FLAC", "album.flac", CueFileType::Flac},
        {"FILE \"album.aiff\" AIFF", "album.aiff", CueFileType::Aiff},
        {"FILE \"big.bin\" MOTOROLA", "big.bin", CueFileType::Motorola},
        {"FILE \"song.mp3\" MP3", "song.mp3", CueFileType::Mp3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parse =
            ParseCueSheet(std::string(c.line) + "\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        ASSERT_TRUE(parse.ok()) << parse.problem().line << ": " << parse.reason();
        EXPECT_EQ(parse->files[0].name, c.name);
        EXPECT_EQ(parse->files[0].type, c.type);
    }
}

TEST(CueSheetTest, UnknownLinesAreWarningsOfAValidSheet) {
    const auto parse = ParseCueSheet(
        "FILE a.bin BINARY\n  TRACK 01 AUDIO\n    ARRANGER \"Someone\"\n"
        "    INDEX 01 00:00:00\nTOC_INFO1 x\n");
    ASSERT_TRUE(parse.ok());
    // Unknown lines leave the parse successful and are collected in sheet order, whether they
    // stand inside a track or after its last index.
    ASSERT_EQ(parse.notes().size(), 2u);
    EXPECT_EQ(parse.notes()[0].line, 3);
    // The note quotes the line without its indentation but with its own quotes unescaped.
    EXPECT_EQ(parse.notes()[0].text, "unknown line skipped: \"ARRANGER \"Someone\"\"");
    EXPECT_EQ(parse.notes()[1].line, 5);
}

TEST(CueSheetTest, Utf16SheetsWithAMarkAreReadInEitherByteOrder) {
    // Every character here is below U+0100, one UTF-16 unit each.
    const std::u32string points =
        U"TITLE \"Caf\u00E9\"\r\nFILE \"\u00E9t\u00E9.wav\" WAVE\r\n"
        U"  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        // The byte order mark comes first and is the only thing telling the two orders apart.
        std::string wide = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char32_t c : points) {
            const char low = static_cast<char>(c & 0xFF);
            const char high = static_cast<char>(c >> 8);
            // U+00E9 becomes E9 00 in little-endian and 00 E9 in big-endian order. The high byte
            // is zero for every character here, so the sheet is full of zero bytes and must be
            // passed with its length, not as a C string.
            wide += little ? low : high;
            wide += little ? high : low;
        }
        const auto parse = ParseCueSheet(wide);
        ASSERT_TRUE(parse.ok()) << parse.problem().line << ": " << parse.reason();
        EXPECT_EQ(parse->title, "Caf\xC3\xA9");
        // Unlike in a Latin-1 sheet, the file name is converted to UTF-8 as well.
        EXPECT_EQ(parse->files[0].name, "\xC3\xA9t\xC3\xA9.wav");
        EXPECT_EQ(parse->files[0].line, 2);
    }
}

TEST(CueSheetTest, TimeTextHasTwoDigitFields) {
    EXPECT_EQ(MsfText(0), "00:00:00");
    // Frame 274949 is 3665 seconds and 74 frames. Minutes run on past 59, as the text has no field
    // for hours.
    EXPECT_EQ(MsfText((61 * 60 + 5) * 75 + 74), "61:05:74");
}

}  // namespace
}  // namespace vantor
