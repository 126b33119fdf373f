// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "disc/TocLayout.h"
#include "disc/TocSheet.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Tests the two stages that turn the text of a TOC into the layout of an audio disc. ParseTocSheet
// reads the text into tracks, files and CD-TEXT, and BuildTocImage lays that sheet out in frames
// against the files' sizes in bytes. Read chains the two with sizes from a table, and the refusal
// cases run through it; the other tests stop at the sheet or go on to the image. The fixture
// directory is found from this source's own path, two levels up and down into fixtures/toc, so
// moving the source means changing the path.
const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "toc";

// Opened as binary so that the TOC's bytes, Latin-1 letters and line ends among them, reach the
// parser unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of samples of the fixture files: ramp.bin raw, ramp.wav's 700 sample frames, data.bin.
std::int64_t FixtureBytes(const std::string& name) {
    if (name == "ramp.bin") {
        // At 4 bytes a sample this is 1774 samples: three whole frames of 588 (1764) and 10
        // samples over, which round up to 4 frames. The cases that put START or INDEX at 0:0:4
        // rest on that.
        return 7096;
    }
    if (name == "ramp.wav") {
        // Counts the samples alone, without the WAVE header, since this is the size that
        // BuildTocImage reckons with.
        return 700 * 4;
    }
    if (name == "data.bin") {
        // A MODE1 block holds 2048 bytes, so three blocks want 6144, more than there is;
        // DataTrackPastTheEnd asks for just that.
        return 6000;
    }
    // Any other name counts as a file of no bytes, so a case that names a new file needs an entry
    // above.
    return 0;
}

// Runs both stages on a text without opening the files it names, so a refusal from the parser and
// one from the layout look the same to the caller.
Outcome<TocImage> Read(const std::string& text) {
    auto sheet = ParseTocSheet(text);
    if (!sheet) {
        // Carries the parser's failure over to the image's type, so that its kind and reason can
        // still be checked.
        return Failed<TocImage>(sheet);
    }
    std::vector<std::int64_t> bytes;
    // BuildTocImage takes the sizes by position: one for each entry of sheet->files, in the same
    // order.
    for (const TocFile& file : sheet->files) {
        bytes.push_back(FixtureBytes(file.name));
    }
    return BuildTocImage(*sheet, bytes);
}

// One TOC that must be refused. Lines are counted from 1 in the text, and an INDEX is counted from
// the track's START: with START 0:0:1, INDEX 0:0:3 falls on frame 4, the end of a 4-frame track,
// and is refused under its own written time.
struct Refusal {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    const char* text;
    // Malformed where the TOC breaks a rule or wants more than a file holds; Unsupported where the
    // statement is known but not read, as with FIFO, END or a #offset into a WAVE file.
    Failure kind;
    const char* reason;  // the start of the reason given
};

// GoogleTest finds this by the type of its argument, so it has to stay in Refusal's namespace.
// Without it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class TocRefused : public ::testing::TestWithParam<Refusal> {};

// The numbers in the reasons follow from FixtureBytes. FILE from sample 1773 for 2 samples wants
// 1775 of 1774; DATAFILE at #200 for 3 frames wants 3 * 588 * 4 = 7056 bytes where 7096 - 200 =
// 6896 are left.
TEST_P(TocRefused, WithTheLine) {
    const Refusal& c = GetParam();
    const auto image = Read(c.text);
    // Stops here if the TOC was accepted, since there is then no failure or reason to compare.
    ASSERT_FALSE(image.ok()) << c.text;
    EXPECT_EQ(image.failure(), c.kind);
    EXPECT_EQ(image.reason().substr(0, std::string(c.reason).size()), c.reason) << image.reason();
}

// Each TOC here, beside the fixture files, is one that cdrdao 1.2.4 refuses too (show-toc exits 1
// or prints an ERROR), except where said. The line is the statement's: cdrdao's syntax errors
// name the token where it noticed (the number after COPY, the end after "0:4"), and its
// complaints about a file's size name the track.
INSTANTIATE_TEST_SUITE_P(
    Cases, TocRefused,
    ::testing::Values(
        Refusal{"UnknownKeyword", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nBOGUS 1\n",
                Failure::Malformed, "line 4: \"BOGUS\" is not a TOC keyword"},
        Refusal{"KeywordsInLowerCase", "cd_da\ntrack audio\nfile \"ramp.bin\" 0\n",
                Failure::Malformed, "line 1: \"cd_da\" is not a TOC keyword"},
        Refusal{"UnknownTrackMode", "CD_DA\nTRACK MODE0\nZERO 5000\n", Failure::Malformed,
                "line 2: \"MODE0\" where a track mode"},
        Refusal{"NoTrack", "CD_DA\n", Failure::Malformed,
                "line 2: the TOC ends where TRACK should follow"},
        Refusal{"TrackWithoutContents", "CD_DA\nTRACK AUDIO\nTRACK AUDIO\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 3: \"TRACK\" where FILE, DATAFILE, SILENCE or ZERO"},
        Refusal{"SixtySeconds", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0 0:60:0\n",
                Failure::Malformed, "line 3: time \"0:60:0\" has 60 seconds or more"},
        Refusal{"SeventyFiveFrames", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0 0:0:75\n",
                Failure::Malformed, "line 3: time \"0:0:75\" has 75 frames or more"},
        Refusal{"TimeOfTwoFields", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0 0:4\n",
                Failure::Malformed, "line 3: a time needs minutes, seconds and frames"},
        Refusal{"SignedNumber", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" -1\n", Failure::Malformed,
                "line 3: unexpected character \"-\""},
        Refusal{"StringNotClosed", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin 0\n", Failure::Malformed,
                "line 3: a string is not closed"},
        Refusal{"IsrcTooShort", "CD_DA\nTRACK AUDIO\nISRC \"DEXXX980001\"\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 3: ISRC \"DEXXX980001\" is not of the form"},
        Refusal{"IsrcInLowerCase",
                "CD_DA\nTRACK AUDIO\nISRC \"dexxx9800001\"\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 3: ISRC"},
        Refusal{"IsrcYearNotDigits",
                "CD_DA\nTRACK AUDIO\nISRC \"DEXXXA800001\"\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 3: ISRC"},
        Refusal{"CatalogOfTwelveDigits",
                "CATALOG \"123456789012\"\nCD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 1: CATALOG \"123456789012\" is not 13 digits"},
        Refusal{"FlagAfterTrackText",
                "CD_DA\nTRACK AUDIO\nCD_TEXT { LANGUAGE 0 { TITLE \"x\" } }\nCOPY\n"
                "FILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 4: \"COPY\" where FILE, DATAFILE, SILENCE or ZERO"},
        Refusal{"FlagAfterTheData", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nCOPY\n",
                Failure::Malformed, "line 4: \"COPY\" is not a TOC keyword here"},
        Refusal{"PregapAfterTheData", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nPREGAP 0:0:2\n",
                Failure::Malformed, "line 4: \"PREGAP\" is not a TOC keyword here"},
        Refusal{"DataAfterAnIndex",
                "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nINDEX 0:0:1\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 5: \"FILE\" where TRACK, INDEX"},
        Refusal{"FileInADataTrack", "CD_ROM\nTRACK MODE1\nFILE \"data.bin\" 0\n",
                Failure::Malformed, "line 3: FILE in a data track"},
        Refusal{"SilenceInADataTrack", "CD_ROM\nTRACK MODE1\nSILENCE 100\n", Failure::Malformed,
                "line 3: SILENCE in a data track"},
        Refusal{"ZeroAmongSamples", "CD_DA\nTRACK AUDIO\nZERO 0:0:2\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 4: FILE, SILENCE or PREGAP mixed with DATAFILE"},
        Refusal{"PregapBeforeDataFile", "CD_DA\nTRACK AUDIO\nPREGAP 0:0:2\nDATAFILE \"ramp.bin\"\n",
                Failure::Malformed, "line 4: FILE, SILENCE or PREGAP mixed with DATAFILE"},
        Refusal{"SilenceOfNoLength", "CD_DA\nTRACK AUDIO\nSILENCE 0:0:0\n", Failure::Malformed,
                "line 3: SILENCE has no length"},
        Refusal{"ZeroOfNoLength", "CD_DA\nTRACK AUDIO\nZERO 0\n", Failure::Malformed,
                "line 3: ZERO has no length"},
        Refusal{"PregapOfNoLength", "CD_DA\nTRACK AUDIO\nPREGAP 0:0:0\nFILE \"ramp.bin\" 0\n",
                Failure::Malformed, "line 3: PREGAP has no length"},
        Refusal{
            "SecondStart", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nSTART 0:0:1\nSTART 0:0:2\n",
            Failure::Malformed, "line 5: the track's start (the end of its pregap) is given twice"},
        Refusal{"StartBesidePregap",
                "CD_DA\nTRACK AUDIO\nPREGAP 0:0:2\nFILE \"ramp.bin\" 0\nSTART 0:0:1\n",
                Failure::Malformed, "line 5: the track's start"},
        Refusal{"StartAtTheTracksEnd", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nSTART 0:0:4\n",
                Failure::Malformed,
                "line 4: START at 00:00:04 is at or after the track's end (00:00:04)"},
        Refusal{"StartAfterAllOfTheTrack", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nSTART\n",
                Failure::Malformed, "line 4: START at 00:00:04 is at or after the track's end"},
        Refusal{"IndexAtTheTracksStart", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nINDEX 0:0:0\n",
                Failure::Malformed, "line 4: INDEX at the start of the track"},
        Refusal{"IndexAtTheTracksEnd", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nINDEX 0:0:4\n",
                Failure::Malformed, "line 4: INDEX 00:00:04 is at or after the track's end"},
        Refusal{"IndexPastTheEndAfterAPregap",
                "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nSTART 0:0:1\nINDEX 0:0:2\n"
                "INDEX 0:0:3\n",
                Failure::Malformed, "line 6: INDEX 00:00:03 is at or after the track's end"},
        Refusal{"StartAtTheFilesEnd", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 1774\n",
                Failure::Malformed,
                "line 3: the start 1774 lies at or past the end of \"ramp.bin\" (1774 samples)"},
        Refusal{"LengthPastTheFilesEnd", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 1773 2\n",
                Failure::Malformed,
                "line 3: the data reaches past the end of \"ramp.bin\" (1775 samples wanted, 1774 "
                "there)"},
        Refusal{"TimePastTheFilesEnd",
                "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nTRACK AUDIO\nFILE \"ramp.bin\" 1:0:0\n",
                Failure::Malformed, "line 5: the start 2646000 lies at or past the end"},
        Refusal{"OffsetPastTheFilesEnd", "CD_DA\nTRACK AUDIO\nDATAFILE \"ramp.bin\" #7100\n",
                Failure::Malformed, "line 3: #7100 lies past the end of \"ramp.bin\" (7096 bytes)"},
        Refusal{"OffsetAtTheFilesEnd", "CD_DA\nTRACK AUDIO\nDATAFILE \"ramp.bin\" #7096\n",
                Failure::Malformed, "line 3: DATAFILE \"ramp.bin\" gives no samples"},
        Refusal{"DataFileBytesPastTheEnd", "CD_DA\nTRACK AUDIO\nDATAFILE \"ramp.bin\" #200 0:0:3\n",
                Failure::Malformed,
                "line 3: the data reaches past the end of \"ramp.bin\" (7056 bytes wanted, 6896 "
                "there after the #offset)"},
        Refusal{"DataTrackPastTheEnd", "CD_ROM\nTRACK MODE1\nDATAFILE \"data.bin\" 0:0:3\n",
                Failure::Malformed, "line 3: the data reaches past the end of \"data.bin\""},
        Refusal{"OffsetIntoAWaveFile", "CD_DA\nTRACK AUDIO\nFILE \"ramp.wav\" #4 0\n",
                Failure::Unsupported, "line 3: a #offset into the WAVE file \"ramp.wav\""},
        // cdrdao reads these three; the program reads no pipe, nor sub-channel data.
        Refusal{"Fifo", "CD_DA\nTRACK AUDIO\nFIFO \"ramp.bin\" 100\n", Failure::Unsupported,
                "line 3: FIFO is not read"},
        Refusal{"StandardInput", "CD_DA\nTRACK AUDIO\nFILE \"-\" 0 100\n", Failure::Unsupported,
                "line 3: \"-\" (standard input) is not read"},
        Refusal{"SubChannelAudio", "CD_DA\nTRACK AUDIO RW\nFILE \"ramp.bin\" 0\n",
                Failure::Unsupported, "line 2: sub-channel data in an audio track is not read"},
        // cdrdao 1.2.4 takes END without a word of what it does.
        Refusal{"End", "CD_DA\nTRACK AUDIO\nFILE \"ramp.bin\" 0\nEND 0:0:1\n", Failure::Unsupported,
                "line 4: END is not read"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// What cdrdao only warns of, or takes without a word, is read as it reads it.
TEST(TocSheetTest, ShortTracksFreeLayoutAndRepeatedFlagsAreRead) {
    // The statements run on without line breaks, but the one after "// two samples" is needed: it
    // ends the comment, which would otherwise swallow the second track.
    const auto image = Read(
        "CD_ROM CD_DA CATALOG \"1234567890123\" TRACK AUDIO COPY NO COPY FOUR_CHANNEL_AUDIO "
        "TWO_CHANNEL_AUDIO ISRC \"DEXXX9800001\" ISRC \"USXXX9800002\" FILE \"ramp.bin\" 0 2 "
        "// two samples\nTRACK AUDIO FILE \"ramp.bin\" 000:000:001\nINDEX 0:0:2 INDEX 0:0:1");
    ASSERT_TRUE(image.ok()) << image.reason();
    ASSERT_EQ(image->table.size(), 2u);
    // COPY is followed by NO COPY, and FOUR_CHANNEL_AUDIO by TWO_CHANNEL_AUDIO: the later flag
    // holds. The second ISRC replaces the first in the same way.
    EXPECT_FALSE(image->table[0].copy);
    EXPECT_FALSE(image->table[0].fourChannel);
    EXPECT_EQ(image->table[0].isrc, "USXXX9800002");
    // Two samples still take up one whole frame.
    EXPECT_EQ(image->table[0].end, 1);
    // cdrdao lists indexes out of order as written.
    EXPECT_EQ(image->table[1].indexes, (std::vector<std::int64_t>{3, 2}));
    // The second track skips one frame of the file, 588 samples, and has 1186 left, which fill 3
    // frames. It starts at frame 1 and so ends at 4, and its indexes 2 and 1 become 3 and 2 on the
    // disc.
    EXPECT_EQ(image->table[1].end, 4);
}

TEST(TocSheetTest, KnowsWaveFilesByTheirNamesEndingInAnyCase) {
    // Only the parser runs, so none of these files need exist. The text also shows that a TOC may
    // begin at TRACK, with no disc type before it.
    const auto sheet = ParseTocSheet(
        "TRACK AUDIO FILE \"a.wav\" 0 FILE \"b.WAV\" 0 FILE \"c.wave\" 0 FILE \"wav\" 0 "
        "FILE \"a.wav\" 5");
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    ASSERT_EQ(sheet->files.size(), 4u) << "a file named twice is one file";
    EXPECT_TRUE(sheet->files[0].wave);
    EXPECT_TRUE(sheet->files[1].wave);
    // The name must end in ".wav" with its dot: neither "c.wave" nor a bare "wav" will do.
    EXPECT_FALSE(sheet->files[2].wave);
    EXPECT_FALSE(sheet->files[3].wave);
    // The fifth FILE names a.wav again and points back to entry 0, so the file needs one size,
    // however many pieces are taken from it.
    EXPECT_EQ(sheet->tracks[0].pieces[4].file, 0);
}

TEST(TocSheetTest, CdTextOfTheFirstLanguageInLatin1) {
    // toc2cddb (cdrdao 1.2.4) gives this fixture as DTITLE "The Band / Caf\xE9 \"Nuit\"",
    // TTITLE0 "First", TTITLE1 "Sec".
    const auto sheet = ParseTocSheet(ReadAll(kFixtures / "cdtext.toc"));
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    // The sheet holds its texts as UTF-8, so the é that is the single byte E9 in Latin-1 is C3 A9
    // here.
    EXPECT_EQ(sheet->title, "Caf\xC3\xA9 \"Nuit\"");
    EXPECT_EQ(sheet->performer, "The Band");
    ASSERT_EQ(sheet->tracks.size(), 2u);
    EXPECT_EQ(sheet->tracks[0].title, "First");
    // The literal is split because a hex escape takes every hex digit after it: joined up, the
    // "be" of "ber" would be read as part of \xBC.
    EXPECT_EQ(sheet->tracks[0].performer,
              "Solo \xC3\xBC"
              "ber");
    EXPECT_EQ(sheet->tracks[1].title, "Sec") << "binary text, to its first zero";
    EXPECT_EQ(sheet->tracks[1].performer, "");
    EXPECT_TRUE(sheet.notes().empty());

    // One size, for the one file that the sheet is expected to list.
    const auto image = BuildTocImage(*sheet, {7096});
    ASSERT_TRUE(image.ok()) << image.reason();
    EXPECT_EQ(image->text.album, (TrackText{"Caf\xC3\xA9 \"Nuit\"", "The Band"}));
    ASSERT_EQ(image->text.tracks.size(), 2u);
    // The image's texts are keyed by the track's number on the disc, so the sheet's tracks[1] is
    // found under 2.
    EXPECT_EQ(image->text.tracks.at(2).title, "Sec");
}

TEST(TocSheetTest, CdTextInACharacterCodeNotReadIsLeftOutWithANote) {
    // The doubled backslashes leave the octal escapes for the TOC parser to undo. Language 0's
    // SIZE_INFO begins with 128 and language 1's with 1; only language 1 is taken.
    const auto sheet = ParseTocSheet(
        "CD_TEXT { LANGUAGE_MAP { 0 : 9 1 : 105 }\n"
        "  LANGUAGE 0 { TITLE \"\\202\\240\" SIZE_INFO { 128, 1, 2 } }\n"
        "  LANGUAGE 1 { TITLE \"Plain\" PERFORMER \"Band\" SIZE_INFO { 1, 1, 2 } } }\n"
        "TRACK AUDIO CD_TEXT { LANGUAGE 0 { TITLE \"\\202\\241\" } LANGUAGE 1 { TITLE \"One\" } }\n"
        "SILENCE 0:4:0\n");
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    EXPECT_EQ(sheet->title, "Plain") << "the first language that is read";
    EXPECT_EQ(sheet->performer, "Band");
    EXPECT_EQ(sheet->tracks[0].title, "One") << "a track's language 0 is left out too";
    // Language 0 has text both for the disc and for the track, yet it is noted once.
    ASSERT_EQ(sheet.notes().size(), 1u);
    EXPECT_EQ(sheet.notes()[0].text,
              "CD_TEXT of language 0 is not in Latin-1 or ASCII, and is not read");
}

TEST(TocSheetTest, ALowerLanguageWrittenLaterIsTheFirstLanguage) {
    // The lowest language number in the disc's text wins, not the first one written: 1 over 3.
    const auto sheet = ParseTocSheet(
        "CD_TEXT { LANGUAGE 3 { TITLE \"Drei\" } LANGUAGE 1 { TITLE \"Eins\" } }\n"
        "TRACK AUDIO CD_TEXT { LANGUAGE 3 { TITLE \"t3\" } } SILENCE 0:4:0\n"
        "TRACK AUDIO CD_TEXT { LANGUAGE 3 { TITLE \"u3\" } LANGUAGE 1 { TITLE \"u1\" } }\n"
        "SILENCE 0:4:0\n");
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    EXPECT_EQ(sheet->title, "Eins");
    // The language is chosen once for the whole TOC. A track without it gets an empty title and
    // does not fall back on its language 3.
    EXPECT_EQ(sheet->tracks[0].title, "") << "track 1 has no text in language 1";
    EXPECT_EQ(sheet->tracks[1].title, "u1");
}

TEST(TocSheetTest, StringsUndoQuoteAndOctalEscapesOnly) {
    // A raw string, so the parser sees each backslash as it stands here.
    const auto sheet =
        ParseTocSheet(R"(CD_TEXT { LANGUAGE 0 { TITLE "a\"b\101\n\x41" } } TRACK AUDIO SILENCE 1)");
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    // \" becomes a quote and \101, octal for 65, becomes A, while \n and \x41 stay as they were
    // typed.
    EXPECT_EQ(sheet->title, R"(a"bA\n\x41)");
}

TEST(TocSheetTest, AudioDiscCutsDataTracksAndTheirPregaps) {
    const auto sheet = ParseTocSheet(ReadAll(kFixtures / "mixed.toc"));
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    // The sizes go by position and must follow the order in which the sheet lists its files.
    const auto image = BuildTocImage(*sheet, {6000, 7096, 2800});
    ASSERT_TRUE(image.ok()) << image.reason();
    // Tracks 2 (blocks 7-11, its pregap 5-7 cut) and 3 (11-13).
    EXPECT_EQ(image->layout.trackStarts, (std::vector<std::int64_t>{0, 4}));
    // The tracks are closed up once the data is cut: 4 blocks from 0, then 2 blocks from 4, ending
    // at 6. Their disc numbers stay 2 and 3.
    EXPECT_EQ(image->layout.endFrame, 6);
    EXPECT_EQ(image->layout.discTrackNumbers, (std::vector<int>{2, 3}));
}

TEST(TocSheetTest, FirstTrackNumberNumbersTheDiscAndItsTexts) {
    const auto image = Read(
        "FIRST_TRACK_NO 5\nTRACK AUDIO CD_TEXT { LANGUAGE 0 { TITLE \"Five\" } }\n"
        "SILENCE 0:4:0\nTRACK AUDIO SILENCE 0:4:0\n");
    ASSERT_TRUE(image.ok()) << image.reason();
    // 0:4:0 is 4 * 75 = 300 frames, so the second track starts at 300.
    EXPECT_EQ(image->layout.trackStarts, (std::vector<std::int64_t>{0, 300}));
    EXPECT_EQ(image->layout.discTrackNumbers, (std::vector<int>{5, 6}));
    // The text is filed under the disc's number 5, not under the track's place in the TOC. This is
    // asserted first because at() throws on a missing key.
    ASSERT_EQ(image->text.tracks.count(5), 1u);
    EXPECT_EQ(image->text.tracks.at(5).title, "Five");
}

TEST(TocSheetTest, ADataOnlyTocHasNoAudioTrack) {
    // A TOC with data alone is not refused: the image is built, and its layout and segments are
    // empty.
    const auto image = Read("CD_ROM\nTRACK MODE1\nDATAFILE \"data.bin\"\n");
    ASSERT_TRUE(image.ok()) << image.reason();
    EXPECT_TRUE(image->layout.trackStarts.empty());
    EXPECT_TRUE(image->segments.empty());
}

TEST(TocSheetTest, AUtf16TocIsReadAsItsText) {
    // UTF-16 little-endian with its mark; the title is U+00E9 there.
    std::string wide = "\xFF\xFE";
    // Made a std::string first, because looping over the bare literal would also take in its
    // closing zero. Each byte followed by a zero is one UTF-16 unit, which holds for characters up
    // to U+00FF.
    for (const char c :
         std::string("TRACK AUDIO CD_TEXT { LANGUAGE 0 { TITLE \"Caf\xE9\" } } SILENCE 1\n")) {
        wide += c;
        wide += '\0';
    }
    const auto sheet = ParseTocSheet(wide);
    ASSERT_TRUE(sheet.ok()) << sheet.reason();
    // Decoding the UTF-16 has already made é into C3 A9. Read as Latin-1 after that, those two
    // bytes would turn into four.
    EXPECT_EQ(sheet->tracks[0].title, "Caf\xC3\xA9") << "taken as the UTF-8 it was decoded to";
}

}  // namespace
}  // namespace vantor
