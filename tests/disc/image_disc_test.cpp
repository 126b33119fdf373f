/*
 * Checks how an ImageDisc turns a CUE sheet and the files it names into a disc of 2352-byte sound
 * frames, and how it follows those files as they change. The tables of cases feed two
 * parameterised tests: one compares layouts and probed frames, the other the message for an image
 * that is refused. Both write the image to a temporary folder before they construct the disc,
 * since the constructor already reads it. The later tests change the files under an open disc,
 * where layout() is the look that notices a change and generation() counts the discs that came or
 * went. Patterned frames, told apart by tag and frame number, show exactly which part of which
 * file a read came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeFileWatch.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using vantor::discfiles::Filled;
using vantor::discfiles::Joined;
using vantor::discfiles::kAiff;
using vantor::discfiles::kWave;
using vantor::discfiles::PatternFrame;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SoundShape;
using vantor::discfiles::SwappedPairs;
using vantor::discfiles::WavBytes;
using vantor::discfiles::WavShape;

// A file's bytes, made only when its case runs: gtest builds the tables below in every test
// process, and building them all whole there costs more than any one case.
using Bytes = std::function<std::vector<std::byte>()>;
using Files = std::vector<std::pair<std::string, Bytes>>;

// What one disc frame must read as: silence (tag 0), or frame `fileFrame` of the pattern `tag`.
struct Probe {
    // Counted from the first audio track's start, as trackStarts is. It may lie outside the disc:
    // -1 and endFrame are probed in several cases and must read as silence.
    std::int64_t discFrame;
    int tag;
    // Left at 0 for silence, where it is not used.
    std::int64_t fileFrame = 0;
};

// An image that must be accepted. The test writes the files and the sheet, then compares the
// layout, the messages and each probed frame with the rest of the fields.
struct LayoutCase {
    std::string name;
    Files files;
    std::string sheet;
    // Disc frames where the tracks begin, data tracks left out. The first is 0 in these cases even
    // when the sheet puts INDEX 01 later in the file, because what precedes it is cut off.
    std::vector<std::int64_t> trackStarts;
    // One past the last frame, so a disc of 750 frames has 749 as its last that can hold sound.
    std::int64_t endFrame;
    std::vector<Probe> probes;
    std::vector<int> discTrackNumbers = {};  // empty: 1, 2, 3, ...
    std::string warning = {};                // what the messages must say; empty: nothing
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Each sector is 2352 bytes of sound followed by 96 of filler, 2448 in all. A reader that stepped
// by 2352 would be 57 * 96 bytes off at frame 57, which is why the case probes the middle and the
// end as well as frame 0.
std::vector<std::byte> CdgSectors(int tag, std::int64_t frames) {
    std::vector<std::byte> bytes;
    for (std::int64_t f = 0; f < frames; ++f) {
        const auto sound = PatternFrame(tag, f);
        bytes.insert(bytes.end(), sound.begin(), sound.end());
        const auto subcode = Filled(96);
        bytes.insert(bytes.end(), subcode.begin(), subcode.end());
    }
    return bytes;
}

// The bytes of a sound file of `samples` as libsndfile writes it in `shape`.
std::vector<std::byte> SoundFileBytes(const std::vector<std::byte>& samples,
                                      const SoundShape& shape = {}) {
    // The sound file is made on disk and read back as plain bytes, so it can be handed on like any
    // other case's contents; the folder is needed no longer than this call.
    TempFolder folder;
    const std::string path = folder.path("sound");
    discfiles::WriteSoundFile(path, samples, shape);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The empty
    // braces make the end-of-stream iterator, and reading through the stream buffer skips no white
    // space.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> result(bytes.size());
    std::memcpy(result.data(), bytes.data(), bytes.size());
    return result;
}

// Times in a sheet are minutes:seconds:frames with 75 frames to the second, so 00:07:10 is 7 * 75
// + 10 = 535. The expected numbers in these tables are worked out from that and from the number of
// frames put into each file.
std::vector<LayoutCase> LayoutCases() {
    // The table's functions capture this by value, so they can still use it when they run, long
    // after this function has returned.
    WavShape withExtraChunks;
    withExtraChunks.extensible = true;
    withExtraChunks.chunkBefore = true;
    withExtraChunks.chunkAfter = true;
    // In IndexZeroAndPregap the 150 frames before track 1's INDEX 01 are dropped, so file frame
    // 300 is disc frame 150. Track 3 is at file frame 535, which gives 385, and its PREGAP adds
    // 150 of silence, so it starts at 535. In Postgap the 75 silent frames after track 1 move
    // track 2 from 375 to 450 and the end from 750 to 825.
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
    // In the first case 40 frames are cut from the front of the first file, so track 2 starts at
    // 300 - 40 = 260, track 3 at 260 + 200 = 460, and the disc ends at 560. In the second, track
    // 1's PREGAP lies before frame 0 and shifts nothing, while the POSTGAP after the last track
    // still counts: 600 + 75 = 675.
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
    // Frames of data are taken out of the count and the sound on either side is joined up. In the
    // mixed case the audio begins at file frame 100, so track 3 at 00:04:25, file frame 325,
    // becomes disc frame 225.
    return {
        // Mixed mode: the data track first. The first audio track's PREGAP is cut with it.
        {"MixedModeDataTrackFirst",
         {{"a.bin",
           [=] {
               // The data fills exactly the frames up to 00:01:25, which is 75 + 25 = 100, so the
               // pattern's frame 0 falls on the audio track's INDEX 01.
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
               // The audio ends at 00:07:00, frame 525, where the data track's INDEX 00 stands.
               // The disc must end there and not at that track's INDEX 01, so frame 525 is probed
               // for silence.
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
               // The data sectors here are 2048 bytes long, so a place in the file is not the
               // frame number times 2352. Track 3 at 00:06:00 is frame 450, but its bytes begin at
               // 150 * 2352 + 300 * 2048.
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
    // Used by the case of a wave that is cut short: whatever this adds to the size, the disc must
    // end at frame 100, which is all the sound that was put in.
    WavShape cutShort;
    cutShort.dataSizeExtra = 5000;
    // One case expects a message, for the unknown line it skips; the others must be accepted in
    // silence. Fields of one digit count as usual: 0:1:5 is 75 + 5 = 80, where track 2's gap
    // begins, while the track itself starts at 150.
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
    // The order of the probes is part of the test, since they are read in turn from one ImageDisc.
    // The first case starts at 677, goes back to 0, and near its end jumps from 899 back to 1, so
    // reads that merely ran on from the last place would fail.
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

// Lays out an image in `folder`: its files, and the sheet as "disc.cue".
void WriteImage(const TempFolder& folder, const Files& files, const std::string& sheet) {
    // Each file's contents are made here, one at a time, when the case runs. Copying the table
    // earlier copies just the functions.
    for (const auto& [name, bytes] : files) {
        folder.write(name, bytes());
    }
    // A case's files must not use this name, since the sheet is written last and would take the
    // place of such a file.
    folder.write("disc.cue", sheet);
}

// Holds no state: the test makes its own folder and disc from the parameter. Having a name of its
// own lets the five tables below share one test body.
class ImageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayoutTest, GivesTrackStartsEndAndSamples) {
    const LayoutCase& c = GetParam();
    TempFolder folder;
    WriteImage(folder, c.files, c.sheet);
    std::ostringstream messages;
    // The files must be in place by now, since the constructor reads the sheet and may already
    // write messages.
    ImageDisc disc(folder.path("disc.cue"), messages);

    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << messages.str();
    EXPECT_EQ(layout->trackStarts, c.trackStarts);
    EXPECT_EQ(layout->endFrame, c.endFrame);
    // A disc whose tracks are numbered from 1 without a break must leave this list empty and not
    // fill in 1, 2, 3. Just the sheets that start elsewhere or have data tracks give numbers, such
    // as {2, 3}.
    EXPECT_EQ(layout->discTrackNumbers, c.discTrackNumbers);
    // A case without a warning demands complete silence, so a new message about a harmless line
    // fails here. A warning is looked for inside the text because the sheet's path, which differs
    // from run to run, comes before it.
    if (c.warning.empty()) {
        EXPECT_EQ(messages.str(), "");
    } else {
        EXPECT_THAT(messages.str(), HasSubstr(c.warning));
    }

    for (const Probe& probe : c.probes) {
        // The buffer starts as 0x55 so that a silent frame has to be written as zeros; a read that
        // left the buffer alone would not pass for silence.
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        // Frames before the start and past the end must succeed too. They are silence and not a
        // failure.
        EXPECT_TRUE(disc.read(probe.discFrame, 1, frame.data()));
        const auto expected = probe.tag == 0 ? std::vector<std::byte>(kBytesPerFrame)
                                             : PatternFrame(probe.tag, probe.fileFrame);
        // Compared inside EXPECT_TRUE so that a mismatch prints the frame number and not two lists
        // of 2352 bytes.
        EXPECT_TRUE(frame == expected) << "disc frame " << probe.discFrame;
    }
}

// The first argument goes in front of the test names and must differ between the tables that share
// this fixture. The case names follow it, so they must be unique within their own table and made
// of letters, digits and underscores.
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

// An image that must be refused, with the line of the sheet that the message has to name and a
// part of its wording.
struct BadCase {
    std::string name;
    Files files;
    std::string sheet;
    int line;  // 0: the message names no line
    // Looked for anywhere in the message, so it can be just the telling part, such as "goes back".
    std::string problem;
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

const char* kOneTrack = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

std::vector<BadCase> BadCases() {
    // Gives back a function that holds its own copy of the shape and builds the wave when called,
    // so the table stays cheap to make.
    auto wav = [](WavShape shape) -> Bytes {
        return [shape] { return WavBytes(PatternFrames(1, 100), shape); };
    };
    // The parameter is a reference, but the capture copies the shape itself, so the temporary
    // passed in may be gone by the time the file is made.
    auto sound = [](const SoundShape& shape) -> Bytes {
        return [shape] { return SoundFileBytes(PatternFrames(1, 100), shape); };
    };
    const std::string binSheet = std::string("FILE \"a.bin\" BINARY\n") + kOneTrack;
    const std::string wavSheet = std::string("FILE \"a.wav\" WAVE\n") + kOneTrack;
    const std::string flacSheet = std::string("FILE \"a.flac\" FLAC\n") + kOneTrack;
    // 150 frames, two seconds, shared by the cases whose fault lies in the sheet. The limits below
    // are set against it: 00:02:00 is exactly its end and 00:02:01 is one frame beyond.
    const Files bin = {{"a.bin", [=] { return PatternFrames(1, 150); }}};
    return {
        {"MissingFile", {}, binSheet, 1, "cannot open \"a.bin\": no such file"},
        {"IndexPastTheEndOfABinary", bin, binSheet + "  TRACK 02 AUDIO\n    INDEX 01 00:02:01\n", 5,
         "past the end of \"a.bin\""},
        {"IndexPastTheEndOfAWave",
         {{"a.wav", wav({})}},
         wavSheet + "  TRACK 02 AUDIO\n    INDEX 01 00:01:26\n",
         5,
         "past the end of \"a.wav\""},
        {"LastTrackEmpty", bin, binSheet + "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n", 4,
         "track 2 has no length"},
        {"TrackNumberSkipped", bin, binSheet + "  TRACK 03 AUDIO\n    INDEX 01 00:01:00\n", 4,
         "track 3 is out of order"},
        {"TrackNumberRepeated", bin, binSheet + "  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n", 4,
         "track 1 is out of order"},
        {"IndexGoesBack", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:00:50\n",
         5, "goes back"},
        {"IndexNumbersGoBack", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n    INDEX 00 00:01:00\n",
         4, "INDEX 00 is out of order"},
        {"TrackWithoutAnyIndex", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n", 2,
         "track 1 has no start"},
        {"LastTrackWithoutAnyIndex", bin, binSheet + "  TRACK 02 AUDIO\n", 4,
         "track 2 has no start"},
        {"TrackBeforeFile", bin, std::string(kOneTrack) + "FILE \"a.bin\" BINARY\n", 1,
         "TRACK comes before any FILE"},
        {"IndexBeforeTrack", bin, "FILE \"a.bin\" BINARY\n    INDEX 01 00:00:00\n", 2,
         "INDEX comes before any TRACK"},
        {"SecondsOutOfRange", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:60:00\n", 3,
         "time \"00:60:00\""},
        {"FramesOutOfRange", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:75\n", 3,
         "time \"00:00:75\""},
        {"IndexWithoutTime", bin, "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01\n", 3,
         "INDEX needs a number and a time"},
        {"FileWithoutType", bin, std::string("FILE \"a.bin\"\n") + kOneTrack, 1,
         "FILE needs a name and a type"},
        {"UnknownFileType", bin, std::string("FILE \"a.ogg\" OGG\n") + kOneTrack, 1,
         "file type OGG is not known"},
        {"UnknownTrackType", bin, "FILE \"a.bin\" BINARY\n  TRACK 01 MODE3/2352\n", 2,
         "MODE3/2352 is not known"},
        {"PregapAfterIndex", bin, binSheet + "    PREGAP 00:02:00\n", 4,
         "PREGAP comes after the track's INDEX"},
        {"NoTracks", bin, "REM nothing\nFILE \"a.bin\" BINARY\n", 0, "no TRACK"},
        {"EmptySheet", bin, "", 0, "not a CUE sheet: it has no FILE and no TRACK"},
        {"OnlyDataTracks", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n", 0,
         "a data-only disc"},
        {"Mp3",
         {{"a.mp3", [=] { return PatternFrames(1, 10); }}},
         std::string("FILE \"a.mp3\" MP3\n") + kOneTrack,
         1,
         "\"a.mp3\": MP3 is a lossy format that is not played"},
        {"Mp3NamedAsWave",
         {{"a.wav", sound({.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III})}},
         wavSheet,
         1,
         "\"a.wav\": it is MP3, a lossy format that is not played"},
        {"WaveAt48kHz",
         {{"a.wav", wav({.rate = 48000})}},
         wavSheet,
         1,
         "\"a.wav\": it is not CD audio (48000 Hz, 2 channels, 16 bits; needs 44100 Hz, 2 "
         "channels, 16 bits)"},
        {"WaveInMono", {{"a.wav", wav({.channels = 1})}}, wavSheet, 1, "1 channels"},
        {"WaveOf24Bits", {{"a.wav", wav({.bits = 24})}}, wavSheet, 1, "24 bits"},
        {"WaveOfFloats",
         {{"a.wav", wav({.format = 3, .bits = 32})}},
         wavSheet,
         1,
         "floating-point samples"},
        {"WaveExtensibleFloats",
         {{"a.wav", wav({.format = 3, .bits = 32, .extensible = true})}},
         wavSheet,
         1,
         "floating-point samples"},
        {"FlacAt48kHz",
         {{"a.flac", sound({.rate = 48000})}},
         flacSheet,
         1,
         "\"a.flac\": it is not CD audio (48000 Hz"},
        {"FlacOf24Bits",
         {{"a.flac", sound({.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24})}},
         flacSheet,
         1,
         "\"a.flac\": it is not CD audio (44100 Hz, 2 channels, 24 bits"},
        {"AiffInMono",
         {{"a.aiff", sound({.format = kAiff, .channels = 1})}},
         std::string("FILE \"a.aiff\" AIFF\n") + kOneTrack,
         1,
         "1 channels"},
        {"NotASoundFile",
         {{"a.wav", [=] { return PatternFrames(1, 10); }}},
         wavSheet,
         1,
         "\"a.wav\": it is not a sound file we can read"},
    };
}

class BadImageTest : public ::testing::TestWithParam<BadCase> {};

// A refused image gives no layout, keeps its reason in problem() and writes that same text once as
// a line of its own. The test also holds the wording to the form path:line: problem, so that a
// user can find the place.
TEST_P(BadImageTest, IsAnEmptyDriveWithAMessageNamingFileAndLine) {
    const BadCase& c = GetParam();
    TempFolder folder;
    WriteImage(folder, c.files, c.sheet);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);

    EXPECT_FALSE(disc.layout().has_value());
    const std::string where =
        folder.path("disc.cue") + ":" + (c.line > 0 ? std::to_string(c.line) + ":" : "") + " ";
    EXPECT_THAT(disc.problem(), StartsWith(where));
    EXPECT_THAT(disc.problem(), HasSubstr(c.problem));
    // An exact comparison, so a second message about the same fault, or a warning beside it, would
    // fail.
    EXPECT_EQ(messages.str(), disc.problem() + "\n");

    // Said once, not at every look at the drive.
    disc.layout();
    EXPECT_EQ(messages.str(), disc.problem() + "\n");
    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    // The read fails, yet the buffer must come back as zeros, so a caller that plays it regardless
    // plays silence and not what was there before.
    EXPECT_FALSE(disc.read(0, 1, frame.data()));
    EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame));
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadImageTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& test) { return test.param.name; });

// A sheet that does not exist is handled like a faulty one: the constructor succeeds, the message
// is written and there is no layout.
TEST(ImageDiscTest, MissingSheetIsAnEmptyDrive) {
    TempFolder folder;
    std::ostringstream messages;
    ImageDisc disc(folder.path("none.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_THAT(messages.str(),
                StartsWith(folder.path("none.cue") + ": cannot open the CUE sheet"));
}

TEST(ImageDiscTest, MessagesGoToStandardErrorByDefault) {
    TempFolder folder;
    folder.write("disc.cue", "BOGUS\n");
    ::testing::internal::CaptureStderr();
    // The captured text is taken right after this with no call to layout(), so the message has to
    // be written by the constructor.
    ImageDisc disc(folder.path("disc.cue"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              folder.path("disc.cue") + ":1: not a CUE sheet (\"BOGUS\" is no CUE line)\n");
}

// No control bytes, and every byte above ASCII part of a well-formed UTF-8 character.
bool IsPrintableLine(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Everything below a space is refused, line breaks and tabs included, and so is 0x7F, the
        // delete character.
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // Bytes from 0x80 to 0xBF, which cannot begin a character, come out as length 2 here and
        // are turned away by the next test. For the bytes C3 A9 the length is 2, and A9 & C0 is
        // 80, so they pass as one character.
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // C0 and C1 could begin only overlong forms, and bytes above F4 would stand for code
        // points past the end of Unicode. The length test also guards the loop below: without it a
        // character cut off at the end of the text would be read past the string.
        if (byte >= 0x80 && (byte < 0xC2 || byte > 0xF4 || i + length > text.size())) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // A continuation byte has 10 as its top two bits; the mask keeps those two and 0x80 is
            // that pattern.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(ImageDiscTest, RandomBytesGivenAsASheetSayOnlyPrintableText) {
    TempFolder folder;
    std::string bytes;
    // A fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned arithmetic wraps around by definition, so the overflow here is meant and
        // harmless.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after a short
        // cycle.
        bytes += static_cast<char>(seed >> 16);
    }
    folder.write("random.cue", bytes);
    std::ostringstream messages;
    ImageDisc disc(folder.path("random.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_THAT(disc.problem(), HasSubstr("not a CUE sheet"));
    // The message may quote part of the sheet, so this is the check that raw control bytes and
    // broken characters do not reach a terminal or a window.
    EXPECT_TRUE(IsPrintableLine(disc.problem())) << disc.problem();
    EXPECT_EQ(messages.str(), disc.problem() + "\n");
}

TEST(ImageDiscTest, SkippedLinesAreSaidOnceWithTheirBytesEscaped) {
    TempFolder folder;
    // The rest of the image is in order, so the skipped line is all there is to complain of and
    // the disc must still be there.
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("disc.cue",
                 std::string("FILE \"a.bin\" BINARY\nJUNK \x01\xFF\xC3\xA9\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value());
    // The control byte and the stray byte are escaped; a well-formed UTF-8 letter stays.
    EXPECT_EQ(messages.str(),
              folder.path("disc.cue") + ":2: unknown line skipped: \"JUNK \\x01\\xFF\xC3\xA9\"\n");
    const auto path = folder.path("disc.cue");
    // A sheet with a newer time may be read again at the next look, and reading it again must not
    // repeat the warning about its skipped line.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_TRUE(disc.layout().has_value());
    const std::string said = messages.str();
    // One message is one line, because line breaks cannot appear in its quoted bytes, so counting
    // the line ends counts the messages.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(ImageDiscTest, FoldersAreNoSheetsAndNoFiles) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path("sub"));
    std::ostringstream messages;
    ImageDisc asSheet(folder.path("sub"), messages);
    EXPECT_FALSE(asSheet.layout().has_value());
    EXPECT_EQ(asSheet.problem(), folder.path("sub") + ": it is a folder, not a CUE sheet");

    folder.write("disc.cue", std::string("FILE \"sub\" BINARY\n") + kOneTrack);
    ImageDisc namingOne(folder.path("disc.cue"), messages);
    EXPECT_FALSE(namingOne.layout().has_value());
    EXPECT_EQ(namingOne.problem(),
              folder.path("disc.cue") + ":1: cannot open \"sub\": it is a folder");
}

TEST(ImageDiscTest, APipeNamedAsAFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    // Opening a pipe to read normally waits until somebody opens it to write. Nobody does here, so
    // a disc that opened the file before finding out its kind would hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(folder.path("a.bin").c_str(), 0600), 0);
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_THAT(disc.problem(),
                HasSubstr("cannot open \"a.bin\": it is a pipe (not a regular file)"));
}

TEST(ImageDiscTest, LastPartialSectorIsPaddedWithSilence) {
    TempFolder folder;
    auto bytes = PatternFrames(1, 101);
    // 100 whole frames and 1000 bytes more. The part frame counts as a whole one, so endFrame is
    // 101 and frame 100 can be read.
    bytes.resize(100 * kBytesPerFrame + 1000);
    folder.write("a.bin", bytes);
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 101);

    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_TRUE(disc.read(100, 1, frame.data()));
    auto expected = PatternFrame(1, 100);
    // The first 1000 bytes must be the file's own and the other 1352 zeros. The 0x55 put into the
    // buffer shows that the padding is really written.
    std::fill(expected.begin() + 1000, expected.end(), std::byte{0});
    EXPECT_TRUE(frame == expected);
}

TEST(ImageDiscTest, FlacEndingInsideASectorIsPaddedWithSilence) {
    TempFolder folder;
    auto samples = PatternFrames(1, 101);
    // One sample of both channels is 4 bytes, so 300 of them fill 1200 bytes of the last frame's
    // 2352. The file's length is in samples here and must be rounded up to whole frames just like
    // a length in bytes.
    samples.resize(100 * kBytesPerFrame + 300 * 4);  // 300 of the last frame's 588 samples
    folder.write("a.flac", SoundFileBytes(samples));
    folder.write("disc.cue", std::string("FILE \"a.flac\" WAVE\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 101);

    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_TRUE(disc.read(100, 1, frame.data()));
    auto expected = PatternFrame(1, 100);
    std::fill(expected.begin() + 300 * 4, expected.end(), std::byte{0});
    EXPECT_TRUE(frame == expected);
}

// A single read may cross from one file into a silent gap, on into the next file and off the end
// of the disc; the caller need not split it.
TEST(ImageDiscTest, ReadAcrossTracksFilesAndPastTheEnd) {
    TempFolder folder;
    folder.write("a.wav", WavBytes(PatternFrames(1, 100)));
    folder.write("b.wav", WavBytes(PatternFrames(2, 100)));
    folder.write("disc.cue",
                 "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    PREGAP 00:00:10\n"
                 "    INDEX 01 00:00:00\n");
    ImageDisc disc(folder.path("disc.cue"));
    // 100 frames of a.wav, 10 of PREGAP and 100 of b.wav.
    ASSERT_EQ(disc.layout()->endFrame, 210);

    std::vector<std::byte> got(30 * kBytesPerFrame);
    ASSERT_TRUE(disc.read(95, 30, got.data()));  // 5 of a.wav, 10 of silence, 15 of b.wav
    // The read began at disc frame 95, so i = 5 is frame 100, where the gap begins, and i = 15 is
    // frame 110, where b.wav's own frame 0 belongs.
    for (int i = 0; i < 30; ++i) {
        const auto expected = i < 5    ? PatternFrame(1, 95 + i)
                              : i < 15 ? std::vector<std::byte>(kBytesPerFrame)
                                       : PatternFrame(2, i - 15);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                               got.data() + static_cast<std::size_t>(i) * kBytesPerFrame))
            << "frame " << 95 + i;
    }
    // Frames 205 to 209 are the last of the disc. The 25 after them must be zeros, and since the
    // buffer still holds the sound of the read before, they have to be written.
    ASSERT_TRUE(disc.read(205, 30, got.data()));
    EXPECT_TRUE(std::all_of(got.begin() + 5 * kBytesPerFrame, got.end(),
                            [](std::byte b) { return b == std::byte{0}; }));
}

// Only the file last read keeps its decoder; one read again starts over from its header, so
// going back and forth between the files of a rip gives each one's own samples every time.
TEST(ImageDiscTest, FilesReadInTurnGiveTheirOwnSamplesEachTime) {
    TempFolder folder;
    folder.write("a.flac", SoundFileBytes(PatternFrames(1, 100)));
    folder.write("b.flac", SoundFileBytes(PatternFrames(2, 100)));
    folder.write("disc.cue",
                 "FILE \"a.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"b.flac\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n");
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 200);

    // first is the disc frame to read from; patternFirst is the frame of that file which must be
    // found there. The second file starts at 100, so disc frame 150 is its frame 50.
    struct Read {
        std::int64_t first;
        int pattern;
        std::int64_t patternFirst;
    };
    std::vector<std::byte> got(4 * kBytesPerFrame);
    // The files alternate as b, a, b, a, a, b. The read at 96 ends exactly on the last frame of
    // the first file, the one at 60 goes back inside the same file, and the one at 100 starts on
    // the second file's first frame.
    for (const Read& read : {Read{150, 2, 50}, Read{10, 1, 10}, Read{120, 2, 20}, Read{96, 1, 96},
                             Read{60, 1, 60}, Read{100, 2, 0}}) {
        ASSERT_TRUE(disc.read(read.first, 4, got.data())) << "from frame " << read.first;
        for (int i = 0; i < 4; ++i) {
            const auto expected = PatternFrame(read.pattern, read.patternFirst + i);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                                   got.data() + static_cast<std::size_t>(i) * kBytesPerFrame))
                << "frame " << read.first + i;
        }
    }
}

TEST(ImageDiscTest, FileCutShortUnderTheDiscFailsTheRead) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_TRUE(disc.layout().has_value());
    // Done after the last call to layout(), so the disc still counts 100 frames where the file now
    // holds 50.
    std::filesystem::resize_file(folder.path("a.bin"), 50 * kBytesPerFrame);

    std::vector<std::byte> got(10 * kBytesPerFrame);
    // Frames 45 to 49 are still there and 50 to 54 are not. A part that is missing makes the whole
    // read fail; it is not passed off as the silence that lies beyond the end of a disc.
    EXPECT_FALSE(disc.read(45, 10, got.data()));
}

// A sheet of `tracks` tracks of one second each on "a.bin".
std::string Sheet(int tracks) {
    std::string text = "FILE \"a.bin\" BINARY\n";
    for (int t = 1; t <= tracks; ++t) {
        text += "  TRACK 0" + std::to_string(t) + " AUDIO\n    INDEX 01 00:0" +
                std::to_string(t - 1) + ":00\n";
    }
    return text;
}

// The disc in the drive is whatever the files are now.
class ImageChangeTest : public ::testing::Test {
protected:
    // The image the tests start from: four seconds of sound in two tracks. It is written before a
    // test constructs its disc, and a test that wants another state changes it from here.
    void SetUp() override {
        folder_.write("a.bin", PatternFrames(1, 300));
        folder_.write("disc.cue", Sheet(2));
    }
    TempFolder folder_;
    std::ostringstream messages_;
};

TEST_F(ImageChangeTest, UnchangedFilesAreTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    const auto first = disc.layout();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(disc.layout(), first);
    }
    // The count starts at 0 for what the constructor found and stays there as long as the disc is
    // the same, however often it is looked at.
    EXPECT_EQ(disc.generation(), 0u);
}

// Moves the time on from what it was instead of setting it to now, so it differs even if the file
// was written a moment ago or the file system keeps coarse times.
void Touch(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
}

// A newer time alone must not count as another disc, neither on the sound file nor on the sheet.
// If it did, a backup tool or a touch would interrupt what is playing.
TEST_F(ImageChangeTest, TouchingTheFilesIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    const auto first = disc.layout();
    ASSERT_TRUE(first.has_value());
    Touch(folder_.path("a.bin"));
    EXPECT_EQ(disc.layout(), first);
    Touch(folder_.path("disc.cue"));
    EXPECT_EQ(disc.layout(), first);
    EXPECT_EQ(disc.generation(), 0u);
    EXPECT_EQ(messages_.str(), "");
}

// Writing in place changes the files' times but leaves their size, inode and contents alike, so
// the disc stays. The read afterwards shows that it can still get at the sound.
TEST_F(ImageChangeTest, SameBytesCopiedOverInPlaceIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    folder_.write("a.bin", PatternFrames(1, 300));  // truncates and writes: the same inode
    folder_.write("disc.cue", Sheet(2));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 0u);

    std::vector<std::byte> frame(kBytesPerFrame);
    ASSERT_TRUE(disc.read(299, 1, frame.data()));
    EXPECT_TRUE(frame == PatternFrame(1, 299));
}

TEST_F(ImageChangeTest, SheetSavedUnchangedAsANewFileIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    // This gives the sheet another inode with the same text, and the disc stays. A sound file is
    // judged more strictly: an identical copy put in its place is a new disc, as the table further
    // down expects.
    folder_.replace("disc.cue", Sheet(2));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 0u);
}

// What makes another disc of the image, with the disc it must then be: the next look gives it,
// and the generation moves once (the drive holds the change until the window has seen it).
struct NewDiscCase {
    const char* name;
    std::function<void(const TempFolder&)> change;
    std::vector<std::int64_t> trackStarts;
    std::int64_t endFrame;
};

// Each change must show at the very next layout(), with no message and with generation() at 1. A
// second look at the same files must leave it at 1. The cases build their own folders, so one
// cannot disturb the next.
TEST_F(ImageChangeTest, AnotherDiscIsTheNewDiscAtTheNextLook) {
    const NewDiscCase cases[] = {
        {"sheet replaced with another layout",
         [](const TempFolder& folder) { folder.replace("disc.cue", Sheet(3)); },
         {0, 75, 150},
         300},
        {"sheet rewritten in place, a new layout of the same size",
         [](const TempFolder& folder) {
             std::string moved = Sheet(2);
             // The last 00:01:00 is track 2's start, and the new time has the same 8 characters.
             // The sheet keeps its inode and its size, so the new layout cannot be found from
             // those two.
             moved.replace(moved.rfind("00:01:00"), 8, "00:02:00");
             folder.write("disc.cue", moved);
         },
         {0, 150},
         300},
        {"bin rewritten in place, longer",
         [](const TempFolder& folder) { folder.write("a.bin", PatternFrames(2, 400)); },
         {0, 75},
         400},
        {"an identical copy put in place of the bin (another inode)",
         [](const TempFolder& folder) { folder.replace("a.bin", PatternFrames(1, 300)); },
         {0, 75},
         300},
        {"bin of another size with the same layout (its last sector is padded)",
         [](const TempFolder& folder) {
             auto bytes = PatternFrames(1, 300);
             // One sample of both channels is taken off, so the last sector holds 2348 bytes and
             // is filled up again. There are still 300 frames and the layout is equal, so the
             // file's size alone must make it another disc.
             bytes.resize(bytes.size() - 4);
             folder.write("a.bin", bytes);
         },
         {0, 75},
         300},
    };
    for (const NewDiscCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("a.bin", PatternFrames(1, 300));
        folder.write("disc.cue", Sheet(2));
        std::ostringstream messages;
        ImageDisc disc(folder.path("disc.cue"), messages);
        ASSERT_TRUE(disc.layout().has_value());

        c.change(folder);
        for (int look = 0; look < 2; ++look) {
            const auto layout = disc.layout();
            ASSERT_TRUE(layout.has_value()) << disc.problem();
            EXPECT_EQ(layout->trackStarts, c.trackStarts);
            EXPECT_EQ(layout->endFrame, c.endFrame);
            EXPECT_EQ(disc.generation(), 1u);
        }
        EXPECT_EQ(disc.problem(), "");
        EXPECT_EQ(messages.str(), "");
    }
}

TEST_F(ImageChangeTest, NewDiscIsReadFromItsNewFile) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    folder_.write("a.bin", PatternFrames(2, 400));
    disc.layout();
    // One more look is taken here; it finds the same new disc, so the read below is served from
    // what is current.
    ASSERT_EQ(disc.layout()->endFrame, 400);
    std::vector<std::byte> frame(kBytesPerFrame);
    // Frame 399 did not exist in the old file of 300 frames, and the pattern's tag is the new
    // one's, so neither an old length nor an old open file could give this result.
    ASSERT_TRUE(disc.read(399, 1, frame.data()));
    EXPECT_TRUE(frame == PatternFrame(2, 399));
}

// Follows one disc through three states: good, taken away by a read that fails, and back once the
// file has been rewritten. generation() moves at each passage, from 0 to 1 to 2.
TEST(ImageReadFailureTest, FileThatFailsToDecodeTakesTheDiscAwayUntilItChanges) {
    TempFolder folder;
    folder.write("a.flac", SoundFileBytes(PatternFrames(1, 20 * 75)));
    folder.write("disc.cue", std::string("FILE \"a.flac\" WAVE\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value());

    // Garbage over the middle of the file, in place: its header stays good.
    {
        // Opening for both reading and writing keeps the contents and the inode; opening just for
        // writing would empty the file first.
        std::fstream file(folder.path("a.flac"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(
            static_cast<std::streamoff>(std::filesystem::file_size(folder.path("a.flac")) / 2));
        const std::string garbage(20000, '\x55');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ASSERT_TRUE(disc.layout().has_value());  // the same file of the same size
    // Looking does not decode the sound, so the damage goes unseen here and is found by reading.
    EXPECT_EQ(disc.generation(), 0u);

    std::vector<std::byte> frames(75 * kBytesPerFrame);
    bool failed = false;
    // Reads the 1500 frames one second at a time and stops at the first failure. Which second that
    // is depends on how the file was packed, so the test asks only that there is one.
    for (std::int64_t at = 0; at < 20 * 75 && !failed; at += 75) {
        failed = !disc.read(at, 75, frames.data());
    }
    ASSERT_TRUE(failed);
    // A failed read counts as the disc being taken out: the layout is gone, the generation moves
    // and problem() names the file.
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_THAT(disc.problem(), StartsWith(folder.path("disc.cue") + ": cannot read \"a.flac\": "));
    EXPECT_THAT(messages.str(), HasSubstr(disc.problem()));
    // The file still has a good header, so a disc that simply read the image afresh at each look
    // would appear again here, and then fail again when played.
    EXPECT_FALSE(disc.layout().has_value());

    // Written in place with sound bytes, this is the change that lets the image be tried again,
    // and it comes back as a new disc with generation 2.
    folder.write("a.flac", SoundFileBytes(PatternFrames(1, 20 * 75)));
    ASSERT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 2u);
    ASSERT_TRUE(disc.read(10 * 75, 75, frames.data()));
}

TEST_F(ImageChangeTest, FileRemovedThenBackIsNoDiscThenADisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_THAT(messages_.str(), HasSubstr(":1: cannot open \"a.bin\""));
    EXPECT_FALSE(disc.layout().has_value());
    // Looking again while the file is still missing is no further change; the count moves when a
    // disc goes and when one comes, not at each look.
    EXPECT_EQ(disc.generation(), 1u);

    folder_.write("a.bin", PatternFrames(1, 300));
    EXPECT_EQ(disc.layout()->endFrame, 300);
    EXPECT_EQ(disc.generation(), 2u);
}

// A disc opened without a sheet keeps looking for it. The empty start is generation 0 and the
// sheet's arrival makes it 1, so the object need not be made anew.
TEST_F(ImageChangeTest, SheetAppearingIsADisc) {
    std::filesystem::remove(folder_.path("disc.cue"));
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    EXPECT_FALSE(disc.layout().has_value());
    folder_.write("disc.cue", Sheet(2));
    EXPECT_EQ(disc.layout()->trackCount(), 2);
    EXPECT_EQ(disc.generation(), 1u);
}

// The files are looked at when their watch tells of a change, and whenever it may not have seen
// one: right after the image was read, and after the sheet came to name other files.
class WatchedImageTest : public ImageChangeTest {
protected:
    // The fake is handed the fixture's state, so a test can see which paths the disc asked to
    // watch and decide when a change is told. The real files are still used for everything else.
    std::unique_ptr<ImageDisc> open() {
        return std::make_unique<ImageDisc>(folder_.path("disc.cue"), messages_,
                                           std::make_unique<FakeFileWatch>(watch_));
    }
    // Outlives the discs the tests open, since those are local to the test body and the fixture is
    // destroyed after it.
    FakeFileWatch::State watch_;
};

TEST_F(WatchedImageTest, FilesAreLookedAtOnlyWhenTheWatchTellsOfAChange) {
    auto disc = open();
    EXPECT_EQ(watch_.watched,
              (std::vector<std::string>{folder_.path("disc.cue"), folder_.path("a.bin")}));
    // The look that follows the reading is made whatever the watch says. It has to be used up
    // here, or the removal below would be found without being told.
    ASSERT_TRUE(disc->layout().has_value());

    std::filesystem::remove(folder_.path("a.bin"));
    // Shows what relying on the watch means: with no change told, layout() answers from what it
    // knows, even though the file is really gone.
    EXPECT_TRUE(disc->layout().has_value()) << "nothing told, nothing looked at";
    watch_.changes = true;
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->generation(), 1u);
}

TEST_F(WatchedImageTest, UnchangedSinceLookIsWhatTheWatchTellsAndAToldChangeStaysOwed) {
    // unchangedSinceLook() may say yes only when no look is owed. One is owed after the reading,
    // and again from the moment a change is told until layout() is called.
    auto disc = open();
    EXPECT_FALSE(disc->unchangedSinceLook()) << "the files are looked at once after the reading";
    ASSERT_TRUE(disc->layout().has_value());
    EXPECT_TRUE(disc->unchangedSinceLook());

    std::filesystem::remove(folder_.path("a.bin"));
    watch_.changes = true;
    EXPECT_FALSE(disc->unchangedSinceLook());
    // Asking uses up what the watch had to tell, so the disc must remember it. If it did not, this
    // second question would get a yes and the removal would be missed.
    EXPECT_FALSE(disc->unchangedSinceLook()) << "the watch told it once; it is still owed";
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->generation(), 1u);
}

TEST_F(WatchedImageTest, ChangeBeforeTheWatchBeganIsSeenAtTheFirstLook) {
    auto disc = open();
    // Stands for a file that changes between being read and being watched: the watch tells
    // nothing, and the first look must find it all the same.
    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_FALSE(disc->layout().has_value());
}

TEST_F(WatchedImageTest, FilesTheSheetComesToNameAreWatchedAndLookedAtOnceMore) {
    folder_.write("b.bin", PatternFrames(2, 300));
    auto disc = open();
    ASSERT_TRUE(disc->layout().has_value());
    std::string sheet = Sheet(2);
    // The two names are equally long, so the sheet changes in one word and gives the same layout
    // from another file.
    sheet.replace(sheet.find("a.bin"), 5, "b.bin");
    folder_.replace("disc.cue", sheet);
    // The sheet was replaced on the real disk, which the fake does not see, so the change has to
    // be told by hand.
    watch_.changes = true;
    // The new disc, after the look of the drive's tray open.
    std::optional<DiscLayout> layout;
    // Allows one look that finds no disc before the new one is there, but not two.
    for (int look = 0; look < 2 && !layout; ++look) layout = disc->layout();
    ASSERT_TRUE(layout.has_value()) << disc->problem();
    EXPECT_EQ(watch_.watched,
              (std::vector<std::string>{folder_.path("disc.cue"), folder_.path("b.bin")}));

    // Gone as the new file came to be watched: nothing is told of it.
    std::filesystem::remove(folder_.path("b.bin"));
    // The watch on the new file began after that file was read, so one more look is owed just as
    // after the first reading, and it finds the file gone.
    EXPECT_FALSE(disc->layout().has_value());
}

}  // namespace
}  // namespace vantor
