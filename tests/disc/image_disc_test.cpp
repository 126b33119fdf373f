#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using vantor::discfiles::Filled;
using vantor::discfiles::Joined;
using vantor::discfiles::PatternFrame;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SwappedPairs;
using vantor::discfiles::WavBytes;
using vantor::discfiles::WavShape;

// A file's bytes, made only when its case runs: gtest builds the tables below in every test
// process, and building them all whole there costs more than any one case.
using Bytes = std::function<std::vector<std::byte>()>;
using Files = std::vector<std::pair<std::string, Bytes>>;

// What one disc frame must read as: silence (tag 0), or frame `fileFrame` of the pattern `tag`.
struct Probe {
    std::int64_t discFrame;
    int tag;
    std::int64_t fileFrame = 0;
};

struct LayoutCase {
    std::string name;
    Files files;
    std::string sheet;
    std::vector<std::int64_t> trackStarts;
    std::int64_t endFrame;
    std::vector<Probe> probes;
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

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

std::vector<LayoutCase> LayoutCases() {
    WavShape withExtraChunks;
    withExtraChunks.extensible = true;
    withExtraChunks.chunkBefore = true;
    withExtraChunks.chunkAfter = true;
    return {
        {"SingleBinary",
         {{"a.bin", [] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 00:07:10\n",
         {0, 225, 535},
         750,
         {{0, 1, 0}, {225, 1, 225}, {749, 1, 749}, {750, 0}, {-1, 0}}},
        {"IndexZeroAndPregap",
         {{"a.bin", [] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n    INDEX 01 00:04:00\n"
         "  TRACK 03 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:07:10\n",
         {0, 150, 535},
         750,
         {{0, 1, 150}, {-1, 0}, {384, 1, 534}, {385, 0}, {534, 0}, {535, 1, 535}, {749, 1, 749}}},
        {"SeveralWaves",
         {{"a.wav", [] { return WavBytes(PatternFrames(1, 100)); }},
          {"b.wav", [] { return WavBytes(PatternFrames(2, 200)); }},
          {"c.wav", [withExtraChunks] { return WavBytes(PatternFrames(3, 50), withExtraChunks); }}},
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"c.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
         {0, 100, 300},
         350,
         {{99, 1, 99}, {100, 2, 0}, {299, 2, 199}, {300, 3, 0}, {349, 3, 49}, {350, 0}}},
        {"GapAtTheEndOfThePreviousWave",
         {{"a.wav", [] { return WavBytes(PatternFrames(1, 300)); }},
          {"b.wav", [] { return WavBytes(PatternFrames(2, 200)); }}},
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:03:00\n"
         "FILE \"b.wav\" WAVE\n    INDEX 01 00:00:00\n",
         {0, 300},
         500,
         {{225, 1, 225}, {299, 1, 299}, {300, 2, 0}, {499, 2, 199}}},
        {"Postgap",
         {{"a.bin", [] { return PatternFrames(1, 750); }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n    POSTGAP 00:01:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n",
         {0, 450},
         825,
         {{374, 1, 374}, {375, 0}, {449, 0}, {450, 1, 375}, {824, 1, 749}}},
        {"TrailingDataTrackIsNotAudio",
         {{"a.bin",
           [] {
               return Joined({PatternFrames(1, 525), Filled(225 * 2352)});
           }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
         "  TRACK 03 MODE1/2352\n    INDEX 00 00:07:00\n    INDEX 01 00:08:00\n",
         {0, 300},
         525,
         {{524, 1, 524}, {525, 0}}},
        {"LeadingDataTrackReadsAsSilence",
         {{"a.bin",
           [] {
               return Joined({Filled(100 * 2048), PatternFrames(1, 300)});
           }}},
         "FILE \"a.bin\" BINARY\n"
         "  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 00 00:01:25\n    INDEX 01 00:03:25\n",
         {0, 250},
         400,
         {{0, 0}, {99, 0}, {100, 1, 0}, {250, 1, 150}, {399, 1, 299}}},
        {"MotorolaIsBigEndian",
         {{"a.bin", [] { return SwappedPairs(PatternFrames(1, 300)); }}},
         "FILE \"a.bin\" MOTOROLA\n"
         "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n",
         {0, 150},
         300,
         {{0, 1, 0}, {299, 1, 299}}},
        {"CdgSectorsCarrySubcode",
         {{"a.bin", [] { return CdgSectors(1, 100); }}},
         "FILE \"a.bin\" BINARY\n  TRACK 01 CDG\n    INDEX 01 00:00:00\n",
         {0},
         100,
         {{0, 1, 0}, {57, 1, 57}, {99, 1, 99}}},
        {"SpellingsAndSkippedLines",
         {{"my disc.bin", [] { return PatternFrames(1, 150); }}},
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
    return {
        // One WAV per track, each track's gap left at the end of the previous file, a gap before
        // track 1 (INDEX 00), upper-case extensions, CR LF line ends and a byte-order mark.
        {"SeparateWavsWithGapsInThePreviousFile",
         {{"01 - First Song.WAV", [] { return WavBytes(PatternFrames(1, 300)); }},
          {"02 - Second Song.Wav", [] { return WavBytes(PatternFrames(2, 200)); }},
          {"03 - Third Song.wav", [] { return WavBytes(PatternFrames(3, 100)); }}},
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
         {{"my  disc (1).bin", [] { return PatternFrames(1, 600); }}},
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

// Lays out an image in `folder`: its files, and the sheet as "disc.cue".
void WriteImage(const TempFolder& folder, const Files& files, const std::string& sheet) {
    for (const auto& [name, bytes] : files) {
        folder.write(name, bytes());
    }
    folder.write("disc.cue", sheet);
}

class ImageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayoutTest, GivesTrackStartsEndAndSamples) {
    const LayoutCase& c = GetParam();
    TempFolder folder;
    WriteImage(folder, c.files, c.sheet);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);

    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << messages.str();
    EXPECT_EQ(layout->trackStarts, c.trackStarts);
    EXPECT_EQ(layout->endFrame, c.endFrame);
    EXPECT_EQ(messages.str(), "");

    for (const Probe& probe : c.probes) {
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        EXPECT_TRUE(disc.read(probe.discFrame, 1, frame.data()));
        const auto expected = probe.tag == 0 ? std::vector<std::byte>(kBytesPerFrame)
                                             : PatternFrame(probe.tag, probe.fileFrame);
        EXPECT_TRUE(frame == expected) << "disc frame " << probe.discFrame;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, ImageLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Rips, ImageLayoutTest, ::testing::ValuesIn(RipCases()),
                         [](const auto& info) { return info.param.name; });

struct BadCase {
    std::string name;
    Files files;
    std::string sheet;
    int line;  // 0: the message names no line
    std::string problem;
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

const char* kOneTrack = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

std::vector<BadCase> BadCases() {
    auto wav = [](WavShape shape) -> Bytes {
        return [shape] { return WavBytes(PatternFrames(1, 100), shape); };
    };
    const std::string binSheet = std::string("FILE \"a.bin\" BINARY\n") + kOneTrack;
    const std::string wavSheet = std::string("FILE \"a.wav\" WAVE\n") + kOneTrack;
    const Files bin = {{"a.bin", [] { return PatternFrames(1, 150); }}};
    return {
        {"UnknownKeyword", bin, binSheet + "    BOGUS 1\n", 4, "unknown keyword \"BOGUS\""},
        {"MissingFile", {}, binSheet, 1, "cannot open \"a.bin\""},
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
        {"TrackWithoutIndexOne", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",
         2, "track 1 has no INDEX 01"},
        {"TrackBeforeFile", bin, std::string(kOneTrack) + "FILE \"a.bin\" BINARY\n", 1,
         "TRACK comes before any FILE"},
        {"BadTime", bin, "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:60:00\n", 3,
         "time \"00:60:00\""},
        {"QuoteNotClosed", bin, std::string("FILE \"a.bin BINARY\n") + kOneTrack, 1,
         "quote is not closed"},
        {"UnsupportedFileType", bin, std::string("FILE \"a.aiff\" AIFF\n") + kOneTrack, 1,
         "AIFF is not supported"},
        {"UnknownTrackType", bin, "FILE \"a.bin\" BINARY\n  TRACK 01 MODE3/2352\n", 2,
         "MODE3/2352 is not known"},
        {"PregapAfterIndex", bin, binSheet + "    PREGAP 00:02:00\n", 4,
         "PREGAP comes after the track's INDEX"},
        {"NoTracks", bin, "REM nothing\nFILE \"a.bin\" BINARY\n", 0, "no TRACK"},
        {"OnlyDataTracks", bin,
         "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n", 0,
         "no audio tracks"},
        {"WaveAt48kHz",
         {{"a.wav", wav({.rate = 48000})}},
         wavSheet,
         1,
         "\"a.wav\": it is not CD audio (48000 Hz, 2 channels, 16 bits"},
        {"WaveInMono", {{"a.wav", wav({.channels = 1})}}, wavSheet, 1, "1 channels"},
        {"WaveOf24Bits", {{"a.wav", wav({.bits = 24})}}, wavSheet, 1, "24 bits"},
        {"WaveOfFloats", {{"a.wav", wav({.format = 3, .bits = 32})}}, wavSheet, 1, "format 3"},
        {"WaveExtensibleFloats",
         {{"a.wav", wav({.format = 3, .extensible = true})}},
         wavSheet,
         1,
         "format 3"},
        {"WaveCutShort",
         {{"a.wav", wav({.dataSizeExtra = 5000})}},
         wavSheet,
         1,
         "its audio is cut short"},
        {"NotAWave",
         {{"a.wav", [] { return PatternFrames(1, 10); }}},
         wavSheet,
         1,
         "not a WAV file"},
    };
}

class BadImageTest : public ::testing::TestWithParam<BadCase> {};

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
    EXPECT_EQ(messages.str(), disc.problem() + "\n");

    // Said once, not at every look at the drive.
    disc.layout();
    EXPECT_EQ(messages.str(), disc.problem() + "\n");
    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_FALSE(disc.read(0, 1, frame.data()));
    EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame));
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadImageTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return info.param.name; });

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
    ImageDisc disc(folder.path("disc.cue"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              folder.path("disc.cue") + ":1: unknown keyword \"BOGUS\"\n");
}

TEST(ImageDiscTest, LastPartialSectorIsPaddedWithSilence) {
    TempFolder folder;
    auto bytes = PatternFrames(1, 101);
    bytes.resize(100 * kBytesPerFrame + 1000);
    folder.write("a.bin", bytes);
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 101);

    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_TRUE(disc.read(100, 1, frame.data()));
    auto expected = PatternFrame(1, 100);
    std::fill(expected.begin() + 1000, expected.end(), std::byte{0});
    EXPECT_TRUE(frame == expected);
}

TEST(ImageDiscTest, ReadAcrossTracksFilesAndPastTheEnd) {
    TempFolder folder;
    folder.write("a.wav", WavBytes(PatternFrames(1, 100)));
    folder.write("b.wav", WavBytes(PatternFrames(2, 100)));
    folder.write("disc.cue",
                 "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    PREGAP 00:00:10\n"
                 "    INDEX 01 00:00:00\n");
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 210);

    std::vector<std::byte> got(30 * kBytesPerFrame);
    ASSERT_TRUE(disc.read(95, 30, got.data()));  // 5 of a.wav, 10 of silence, 15 of b.wav
    for (int i = 0; i < 30; ++i) {
        const auto expected = i < 5    ? PatternFrame(1, 95 + i)
                              : i < 15 ? std::vector<std::byte>(kBytesPerFrame)
                                       : PatternFrame(2, i - 15);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin() + i * kBytesPerFrame))
            << "frame " << 95 + i;
    }
    ASSERT_TRUE(disc.read(205, 30, got.data()));
    EXPECT_TRUE(std::all_of(got.begin() + 5 * kBytesPerFrame, got.end(),
                            [](std::byte b) { return b == std::byte{0}; }));
}

TEST(ImageDiscTest, FileCutShortUnderTheDiscFailsTheRead) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_TRUE(disc.layout().has_value());
    std::filesystem::resize_file(folder.path("a.bin"), 50 * kBytesPerFrame);

    std::vector<std::byte> got(10 * kBytesPerFrame);
    EXPECT_FALSE(disc.read(45, 10, got.data()));
}

// The disc in the drive is whatever the files are now.
class ImageChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("a.bin", PatternFrames(1, 300));
        folder_.write("disc.cue", sheet(2));
    }
    static std::string sheet(int tracks) {
        std::string text = "FILE \"a.bin\" BINARY\n";
        for (int t = 1; t <= tracks; ++t) {
            text += "  TRACK 0" + std::to_string(t) + " AUDIO\n    INDEX 01 00:0" +
                    std::to_string(t - 1) + ":00\n";
        }
        return text;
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
    EXPECT_EQ(disc.generation(), 0u);
}

TEST_F(ImageChangeTest, ReplacedSheetIsANewDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_EQ(disc.layout()->trackCount(), 2);
    folder_.replace("disc.cue", sheet(3));
    EXPECT_EQ(disc.layout()->trackCount(), 3);
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_EQ(disc.layout()->trackCount(), 3);
    EXPECT_EQ(disc.generation(), 1u);
}

TEST_F(ImageChangeTest, NamedFileRewrittenInPlaceIsANewDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_EQ(disc.layout()->endFrame, 300);
    folder_.write("a.bin", PatternFrames(2, 400));
    EXPECT_EQ(disc.layout()->endFrame, 400);
    EXPECT_EQ(disc.generation(), 1u);

    std::vector<std::byte> frame(kBytesPerFrame);
    ASSERT_TRUE(disc.read(399, 1, frame.data()));
    EXPECT_TRUE(frame == PatternFrame(2, 399));
}

TEST_F(ImageChangeTest, NamedFileTouchedIsANewDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    const auto path = folder_.path("a.bin");
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
}

TEST_F(ImageChangeTest, FileRemovedThenBackIsNoDiscThenADisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_THAT(messages_.str(), HasSubstr(":1: cannot open \"a.bin\""));
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);

    folder_.write("a.bin", PatternFrames(1, 300));
    EXPECT_EQ(disc.layout()->endFrame, 300);
    EXPECT_EQ(disc.generation(), 2u);
}

TEST_F(ImageChangeTest, SheetAppearingIsADisc) {
    std::filesystem::remove(folder_.path("disc.cue"));
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    EXPECT_FALSE(disc.layout().has_value());
    folder_.write("disc.cue", sheet(2));
    EXPECT_EQ(disc.layout()->trackCount(), 2);
    EXPECT_EQ(disc.generation(), 1u);
}

}  // namespace
}  // namespace vantor
