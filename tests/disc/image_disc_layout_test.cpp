// SPDX-License-Identifier: GPL-3.0-or-later
// The discs that readable sheets give: where each track starts and the disc ends, and the
// samples at each frame, for sheets of every kind of file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/ImageFolder.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;
using vantor::discfiles::Files;
using vantor::discfiles::Filled;
using vantor::discfiles::Joined;
using vantor::discfiles::kAiff;
using vantor::discfiles::kWave;
using vantor::discfiles::PatternFrame;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SoundFileBytes;
using vantor::discfiles::SwappedPairs;
using vantor::discfiles::WavBytes;
using vantor::discfiles::WavShape;
using vantor::discfiles::WriteImage;

// What one disc frame must read as: silence (tag 0), or frame `fileFrame` of the pattern `tag`.
struct Probe {
    // Counts from the start of the first audio track and may lie outside the disc: -1 and the end
    // frame itself are probed too, and must read as silence.
    std::int64_t discFrame;
    // With tag 0 the file frame is not looked at, so a silent probe needs just two values, as in
    // {750, 0}.
    int tag;
    // Counts within the pattern, not within the file: where 100 data sectors come first in the
    // file, pattern frame 0 lies at file frame 100 and is still probed as 0.
    std::int64_t fileFrame = 0;
};

// One CUE sheet, the files it names, and what the disc made from them must show. The tables below
// fill the members by position, so a new member belongs at the end with a default value; put in
// the middle, it would shift the values of the cases already there.
struct LayoutCase {
    std::string name;
    // Each file is a name and a callable that makes its bytes. The tables are built when the tests
    // are registered, and the callables keep the audio of the cases from being made at that point.
    Files files;
    std::string sheet;
    // In disc frames, audio tracks alone. A track starts at its INDEX 01, or at its INDEX 00 when
    // it has no other; what lies before the first start is not part of the disc, so the first
    // value is 0.
    std::vector<std::int64_t> trackStarts;
    // One past the last frame, with the silence of a closing POSTGAP counted: 600 frames of file
    // and a POSTGAP of one second (75 frames) give 675.
    std::int64_t endFrame;
    std::vector<Probe> probes;
    // Compared as it stands with the layout's own list, so the layout too must leave it empty when
    // the tracks run from 1 without a hole. It is filled when numbers start later or a data track
    // is left out, as in {1, 3}.
    std::vector<int> discTrackNumbers = {};  // empty: 1, 2, 3, ...
    // Matched as a part of the output, so the folder's path, which differs from run to run, need
    // not be given.
    std::string warning = {};                // what the messages must say; empty: nothing
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Sectors of 2448 bytes: the 2352 of sound that a plain audio frame has, then 96 more. Frame 57
// thus starts at byte 139536, not at 134064, and a reader that steps by 2352 gets every frame
// after the first wrong.
std::vector<std::byte> CdgSectors(int tag, std::int64_t frames) {
    std::vector<std::byte> bytes;
    for (std::int64_t f = 0; f < frames; ++f) {
        const auto sound = PatternFrame(tag, f);
        bytes.insert(bytes.end(), sound.begin(), sound.end());
        // These bytes must never reach the samples read; the probes compare whole frames and would
        // show them.
        const auto subcode = Filled(96);
        bytes.insert(bytes.end(), subcode.begin(), subcode.end());
    }
    return bytes;
}

// Times in the sheets are minutes:seconds:frames with 75 frames to the second, so 00:07:10 is 7 *
// 75 + 10 = 535. The expected starts and probes are worked out by hand from those times and the
// lengths of the files, so a change to one means working out the others again.
std::vector<LayoutCase> LayoutCases() {
    // Used for c.wav in SeveralWaves, whose sound neither starts at the usual place after a short
    // header nor runs to the end of the file. Its 50 frames must still end the disc at 350, with
    // no other chunk heard as sound.
    WavShape withExtraChunks;
    withExtraChunks.extensible = true;
    withExtraChunks.chunkBefore = true;
    withExtraChunks.chunkAfter = true;
    // IndexZeroAndPregap is the case to trace: track 1 has INDEX 01 at file frame 150, which
    // becomes disc frame 0. Track 2 moves from 300 to 150. Track 3 is at 535 in the file, so 385
    // after the same shift, and its PREGAP puts in 150 silent frames: it starts at 535 again, with
    // 385 to 534 silent. In Postgap, 375 frames and 75 silent ones put track 2 at 450, and its own
    // 375 frames end the disc at 825.
    return {
        {"SingleBinary",
         {{"a.bin", [=] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 00:07:10\n",
         {0, 225, 535},
         750,
         {{0, 1, 0}, {225, 1, 225}, {749, 1, 749}, {750, 0}, {-1, 0}}},
        {"IndexZeroAndPregap",
         {{"a.bin", [=] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n    INDEX 01 00:04:00\n"
         "  TRACK 03 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:07:10\n",
         {0, 150, 535},
         750,
         {{0, 1, 150}, {-1, 0}, {384, 1, 534}, {385, 0}, {534, 0}, {535, 1, 535}, {749, 1, 749}}},
        {"SeveralWaves",
         {{"a.wav", [=] { return WavBytes(PatternFrames(1, 100)); }},
          {"b.wav", [=] { return WavBytes(PatternFrames(2, 200)); }},
          {"c.wav", [=] { return WavBytes(PatternFrames(3, 50), withExtraChunks); }}},
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"c.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
         {0, 100, 300},
         350,
         {{99, 1, 99}, {100, 2, 0}, {299, 2, 199}, {300, 3, 0}, {349, 3, 49}, {350, 0}}},
        {"GapAtTheEndOfThePreviousWave",
         {{"a.wav", [=] { return WavBytes(PatternFrames(1, 300)); }},
          {"b.wav", [=] { return WavBytes(PatternFrames(2, 200)); }}},
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n"
         "FILE \"b.wav\" WAVE\n    INDEX 01 00:00:00\n",
         {0, 300},
         500,
         {{225, 1, 225}, {299, 1, 299}, {300, 2, 0}, {499, 2, 199}}},
        {"Postgap",
         {{"a.bin", [=] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n    POSTGAP 00:01:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n",
         {0, 450},
         825,
         {{374, 1, 374}, {375, 0}, {449, 0}, {450, 1, 375}, {824, 1, 749}}},
        {"MotorolaIsBigEndian",
         {{"a.bin", [=] { return SwappedPairs(PatternFrames(1, 300)); }}},
         "FILE \"a.bin\" MOTOROLA\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n",
         {0, 150},
         300,
         {{0, 1, 0}, {299, 1, 299}}},
        {"CdgSectorsCarrySubcode",
         {{"a.bin", [=] { return CdgSectors(1, 100); }}},
         "FILE \"a.bin\" BINARY\n  TRACK 01 CDG\n    INDEX 01 00:00:00\n",
         {0},
         100,
         {{0, 1, 0}, {57, 1, 57}, {99, 1, 99}}},
        {"SpellingsAndSkippedLines",
         {{"my disc.bin", [=] { return PatternFrames(1, 150); }}},
         "\xEF\xBB\xBFREM GENRE Test\r\n"
         "CATALOG 0000000000000\r\n"
         "PERFORMER \"Someone\"\r\n"
         "TITLE \"An Album\"\r\n"
         "CDTEXTFILE \"x.cdt\"\r\n"
         "file my disc.bin binary\r\n"
         "\r\n"
         "  track 01 audio\r\n"
         "    FLAGS DCP\r\n"
         "    TITLE \"One\"\r\n"
         "    ISRC ABCDE1234567\r\n"
         "    index 01 00:00:00\r\n"
         "  TRACK 02 AUDIO\r\n"
         "    SONGWRITER \"Who\"\r\n"
         "    INDEX 01 00:01:00\r\n",
         {0, 75},
         150,
         {{75, 1, 75}}},
    };
}

// Sheets shaped as common ripping tools write them.
std::vector<LayoutCase> RipCases() {
    // In the first case 40 frames before INDEX 01 are dropped, so the 300 frames of the first file
    // fill disc frames 0 to 259 and the next files start at 260 and 460. In the second, the PREGAP
    // before track 1 adds nothing, as it lies ahead of frame 0, while the POSTGAP after the last
    // track does add its 75 frames.
    return {
        // One WAV per track, each track's gap left at the end of the previous file, a gap before
        // track 1 (INDEX 00), upper-case extensions, CR LF line ends and a byte-order mark.
        {"SeparateWavsWithGapsInThePreviousFile",
         {{"01 - First Song.WAV", [=] { return WavBytes(PatternFrames(1, 300)); }},
          {"02 - Second Song.Wav", [=] { return WavBytes(PatternFrames(2, 200)); }},
          {"03 - Third Song.wav", [=] { return WavBytes(PatternFrames(3, 100)); }}},
         "\xEF\xBB\xBFREM GENRE Rock\r\n"
         "REM DATE 1999\r\n"
         "REM DISCID 12345678\r\n"
         "REM COMMENT \"ExactAudioCopy v1.6\"\r\n"
         "PERFORMER \"The Band\"\r\n"
         "TITLE \"The Album\"\r\n"
         "FILE \"01 - First Song.WAV\" WAVE\r\n"
         "  TRACK 01 AUDIO\r\n"
         "    TITLE \"First Song\"\r\n"
         "    INDEX 00 00:00:00\r\n"
         "    INDEX 01 00:00:40\r\n"
         "  TRACK 02 AUDIO\r\n"
         "    TITLE \"Second Song\"\r\n"
         "    INDEX 00 00:03:00\r\n"
         "FILE \"02 - Second Song.Wav\" WAVE\r\n"
         "    INDEX 01 00:00:00\r\n"
         "  TRACK 03 AUDIO\r\n"
         "    INDEX 00 00:02:00\r\n"
         "FILE \"03 - Third Song.wav\" WAVE\r\n"
         "    INDEX 01 00:00:00\r\n",
         {0, 260, 460},
         560,
         {{-1, 0},
          {0, 1, 40},
          {184, 1, 224},
          {185, 1, 225},  // track 2's gap, from the end of the first file
          {259, 1, 299},
          {260, 2, 0},
          {409, 2, 149},
          {410, 2, 150},
          {459, 2, 199},
          {460, 3, 0},
          {559, 3, 99},
          {560, 0}}},
        // One image file named with runs of spaces and brackets, keywords in lower case, tabs,
        // a PREGAP before track 1 and INDEX 00 before the others.
        {"SingleImageHandEdited",
         {{"my  disc (1).bin", [=] { return PatternFrames(1, 600); }}},
         "\xEF\xBB\xBF"
         "file \"my  disc (1).bin\" binary\r\n"
         "\ttrack 01 audio\r\n"
         "\t\tpregap 00:02:00\r\n"
         "\t\tindex 01 00:00:00\r\n"
         "\ttrack 02 audio\r\n"
         "\t\tflags dcp pre\r\n"
         "\t\tindex 00 00:02:00\r\n"
         "\t\tindex 01 00:03:00\r\n"
         "\t\tpostgap 00:01:00\r\n",
         {0, 225},
         675,
         {{0, 1, 0}, {224, 1, 224}, {225, 1, 225}, {599, 1, 599}, {600, 0}, {674, 0}}},
    };
}

// Data tracks take no frames; the audio tracks keep their numbers on the disc.
std::vector<LayoutCase> DataTrackCases() {
    // The audio on both sides of a data track is closed up, so later tracks move down by its
    // length. In the mixed case INDEX 01 of track 3 is file frame 325, and taking off the 100 data
    // sectors gives 225.
    return {
        // Mixed mode: the data track first. The first audio track's PREGAP is cut with it.
        {"MixedModeDataTrackFirst",
         {{"a.bin",
           [=] {
               // The 100 sectors match 00:01:25 in the sheet (75 + 25), where the first audio
               // track starts.
               return Joined({Filled(100 * 2352), PatternFrames(1, 400)});
           }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:01:25\n"
         "  TRACK 03 AUDIO\n    INDEX 00 00:03:25\n    INDEX 01 00:04:25\n",
         {0, 225},
         400,
         {{-1, 0}, {0, 1, 0}, {149, 1, 149}, {150, 1, 150}, {225, 1, 225}, {399, 1, 399}, {400, 0}},
         {2, 3}},
        // Enhanced: the data track last, with its pregap.
        {"EnhancedDataTrackLast",
         {{"a.bin",
           [=] {
               // The sound stops at 525, the data track's INDEX 00 (00:07:00), and the disc must
               // end there and not at its INDEX 01, 75 frames later.
               return Joined({PatternFrames(1, 525), Filled(225 * 2352)});
           }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
         "  TRACK 03 MODE1/2352\n    INDEX 00 00:07:00\n    INDEX 01 00:08:00\n",
         {0, 300},
         525,
         {{524, 1, 524}, {525, 0}}},
        {"DataTrackBetweenAudioTracks",
         {{"a.bin",
           [=] {
               // Sectors of two sizes in one file: 150 frames of 2352 bytes and 300 sectors of
               // 2048 put track 3 at byte 967200. Reckoned as 450 frames of 2352 it would be
               // sought at 1058400, so the place must be summed track by track.
               return Joined({PatternFrames(1, 150), Filled(300 * 2048), PatternFrames(2, 100)});
           }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 MODE1/2048\n    INDEX 00 00:02:00\n    INDEX 01 00:04:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 00:06:00\n",
         {0, 150},
         250,
         {{149, 1, 149}, {150, 2, 0}, {249, 2, 99}, {250, 0}},
         {1, 3}},
    };
}

// Sheets that other readers accept and whose meaning is clear.
std::vector<LayoutCase> LenientCases() {
    // For a WAVE whose header promises 5000 bytes more than the file holds. That would be two
    // further whole frames, yet the disc must end at 100, the frames that are there, and with no
    // message.
    WavShape cutShort;
    cutShort.dataSizeExtra = 5000;
    return {
        {"OneFilePerTrackEachWithOnlyIndexZero",
         {{"01.wav", [=] { return WavBytes(PatternFrames(1, 100)); }},
          {"02.wav", [=] { return WavBytes(PatternFrames(2, 200)); }}},
         "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n"
         "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n",
         {0, 100},
         300,
         {{0, 1, 0}, {99, 1, 99}, {100, 2, 0}, {299, 2, 199}}},
        {"TrackWithOnlyIndexZeroStartsThere",
         {{"a.bin", [=] { return PatternFrames(1, 300); }}},
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:02:00\n",
         {0, 150},
         300,
         {{150, 1, 150}}},
        {"UnknownLinesAreSkipped",
         {{"a.bin", [=] { return PatternFrames(1, 150); }}},
         "FILE \"a.bin\" BINARY\n  DISCNUMBER 1\n  TRACK 01 AUDIO\n    ARRANGER \"Someone\"\n"
         "    INDEX 01 00:00:00\n",
         {0},
         150,
         {{0, 1, 0}},
         {},
         ":2: unknown line skipped: \"DISCNUMBER 1\"\n"},
        {"UnquotedValuesRunToTheEndOfTheLine",
         {{"my  disc (2).bin", [=] { return PatternFrames(1, 150); }}},
         "PERFORMER The Band\nTITLE An Album, Live\nFILE my  disc (2).bin BINARY\n"
         "  TRACK 01 AUDIO\n    TITLE First Song\n    INDEX 01 00:00:00\n",
         {0},
         150,
         {{149, 1, 149}}},
        {"QuotesThatAreNotClosedEndAtTheLineEnd",
         {{"a b.bin", [=] { return PatternFrames(1, 150); }}},
         "TITLE \"An Album\nFILE \"a b.bin BINARY\n  TRACK 01 AUDIO\n    TITLE \"Song\n"
         "    INDEX 01 00:00:00\n",
         {0},
         150,
         {{0, 1, 0}}},
        {"QuotesInsideAQuotedTitle",
         {{"a.bin", [=] { return PatternFrames(1, 150); }}},
         "TITLE \"The \"Best\" Of\"\nFILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n"
         "    TITLE \"Say \"Hi\"\"\n    INDEX 01 00:00:00\n",
         {0},
         150,
         {{0, 1, 0}}},
        {"OneDigitNumbersAndTimeFields",
         {{"a.bin", [=] { return PatternFrames(1, 300); }}},
         "FILE a.bin BINARY\n  TRACK 1 AUDIO\n    INDEX 1 0:0:0\n"
         "  TRACK 2 AUDIO\n    INDEX 0 0:1:5\n    INDEX 1 0:2:0\n",
         {0, 150},
         300,
         {{80, 1, 80}, {150, 1, 150}}},
        {"CarriageReturnLineEnds",
         {{"a.bin", [=] { return PatternFrames(1, 300); }}},
         "FILE \"a.bin\" BINARY\r  TRACK 01 AUDIO\r    INDEX 01 00:00:00\r"
         "  TRACK 02 AUDIO\r    INDEX 01 00:01:00\r",
         {0, 75},
         300,
         {{75, 1, 75}}},
        {"TracksNumberedFromTwo",
         {{"a.bin", [=] { return PatternFrames(1, 300); }}},
         "FILE \"a.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 00:01:00\n",
         {0, 75},
         300,
         {{75, 1, 75}},
         {2, 3}},
        {"WaveCutShortPlaysWhatItHolds",
         {{"a.wav", [=] { return WavBytes(PatternFrames(1, 100), cutShort); }}},
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
         {0},
         100,
         {{99, 1, 99}, {100, 0}}},
    };
}

// Lossless rips: FLAC, AIFF and WAVE files as libsndfile writes them, by whatever type the sheet
// gives. Probes at odd frames check that seeking is exact.
std::vector<LayoutCase> SoundFileCases() {
    // The order of the probes matters, as they are read one after another from the same disc: 677
    // comes first, then 0, and after 899 the read goes back to 1. Sorted, they would hardly test
    // seeking backwards.
    return {
        {"OneFlacNamedAsWave",
         {{"album.flac", [=] { return SoundFileBytes(PatternFrames(1, 900)); }}},
         "FILE \"album.flac\" WAVE\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n    INDEX 01 00:04:13\n"
         "  TRACK 03 AUDIO\n    INDEX 01 00:09:00\n",
         {0, 313, 675},
         900,
         {{677, 1, 677},
          {0, 1, 0},
          {312, 1, 312},
          {313, 1, 313},
          {899, 1, 899},
          {1, 1, 1},
          {900, 0}}},
        {"OneFlacPerTrackWithGapsInThePreviousFile",
         {{"01.flac", [=] { return SoundFileBytes(PatternFrames(1, 300)); }},
          {"02.flac", [=] { return SoundFileBytes(PatternFrames(2, 200)); }}},
         "FILE \"01.flac\" FLAC\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n"
         "FILE \"02.flac\" FLAC\n    INDEX 01 00:00:00\n",
         {0, 300},
         500,
         {{299, 1, 299}, {300, 2, 0}, {225, 1, 225}, {499, 2, 199}}},
        {"AiffThenWave",
         {{"a.aiff", [=] { return SoundFileBytes(PatternFrames(1, 100), {.format = kAiff}); }},
          {"b.wav", [=] { return SoundFileBytes(PatternFrames(2, 100), {.format = kWave}); }}},
         "FILE \"a.aiff\" AIFF\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
         {0, 100},
         200,
         {{0, 1, 0}, {99, 1, 99}, {100, 2, 0}, {199, 2, 99}}},
    };
}

// Holds no state: each case makes its own folder, stream and disc, so cases can run alone or in
// any order.
class ImageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Runs one case from files to samples. The layout is checked first because the probes mean nothing
// if the tracks are in the wrong places.
TEST_P(ImageLayoutTest, GivesTrackStartsEndAndSamples) {
    const LayoutCase& c = GetParam();
    TempFolder folder;
    WriteImage(folder, c.files, c.sheet);
    // Declared before the disc, which is handed the stream, so that it is destroyed after it.
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);

    const auto layout = disc.layout();
    // Stops the case here, since the lines below look into the layout; the messages then tell why
    // there is none.
    ASSERT_TRUE(layout.has_value()) << messages.str();
    EXPECT_EQ(layout->trackStarts, c.trackStarts);
    EXPECT_EQ(layout->endFrame, c.endFrame);
    EXPECT_EQ(layout->discTrackNumbers, c.discTrackNumbers);
    // A case with no warning demands complete silence, so a new message for a sheet that reads
    // well fails here.
    if (c.warning.empty()) {
        EXPECT_EQ(messages.str(), "");
    } else {
        EXPECT_THAT(messages.str(), HasSubstr(c.warning));
    }

    for (const Probe& probe : c.probes) {
        // Filled with a value that is not silence, so a read that leaves the buffer alone cannot
        // pass for one that wrote zeros.
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        // True is expected for frames outside the disc as well: with a disc present, reading at -1
        // or at the end succeeds and gives silence.
        EXPECT_TRUE(disc.read(probe.discFrame, 1, frame.data()));
        // The vector made from a size alone is all zero bytes, which is silence.
        const auto expected = probe.tag == 0 ? std::vector<std::byte>(kBytesPerFrame)
                                             : PatternFrame(probe.tag, probe.fileFrame);
        // Compared inside EXPECT_TRUE so that a failure names the disc frame instead of printing
        // the bytes.
        EXPECT_TRUE(frame == expected) << "disc frame " << probe.discFrame;
    }
}

// The name of a case becomes part of the test's name, so it must be unique within its table and
// made of letters, digits and underscores; GoogleTest refuses others. The prefix keeps the tables
// apart, as in Sheets/ImageLayoutTest.
INSTANTIATE_TEST_SUITE_P(Sheets, ImageLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& test) { return test.param.name; });
INSTANTIATE_TEST_SUITE_P(Rips, ImageLayoutTest, ::testing::ValuesIn(RipCases()),
                         [](const auto& test) { return test.param.name; });
INSTANTIATE_TEST_SUITE_P(DataTracks, ImageLayoutTest, ::testing::ValuesIn(DataTrackCases()),
                         [](const auto& test) { return test.param.name; });
INSTANTIATE_TEST_SUITE_P(Lenient, ImageLayoutTest, ::testing::ValuesIn(LenientCases()),
                         [](const auto& test) { return test.param.name; });
INSTANTIATE_TEST_SUITE_P(SoundFiles, ImageLayoutTest, ::testing::ValuesIn(SoundFileCases()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace vantor
