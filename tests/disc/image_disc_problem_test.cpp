// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets and files that make no disc, and lines that are skipped: the drive is empty, and the
// message names the file, the line and the problem, once, in printable text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
using ::testing::StartsWith;
using vantor::discfiles::Bytes;
using vantor::discfiles::Files;
using vantor::discfiles::kAiff;
using vantor::discfiles::kOneTrack;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SoundFileBytes;
using vantor::discfiles::SoundShape;
using vantor::discfiles::WavBytes;
using vantor::discfiles::WavShape;
using vantor::discfiles::WriteImage;

// One sheet that must give no disc, and where and how the message must say so. Filled by position,
// like the tables of cases below.
struct BadCase {
    std::string name;
    // May be empty, as in MissingFile, where the sheet is written alone.
    Files files;
    std::string sheet;
    // Counted from 1. For faults of a whole track it is the TRACK line, not the line on which the
    // fault came to light.
    int line;  // 0: the message names no line
    // Needs to be just a part of the message, enough to tell this fault from the others.
    std::string problem;
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Most cases break one rule in a sheet that is otherwise good, so that the message can come from
// that rule alone. Several sit right at a limit: second 60, frame 75, or an index one frame past
// the end.
std::vector<BadCase> BadCases() {
    // Gives back a maker of bytes that runs later, when the case is written to disk. The shape is
    // captured by value because the parameter is gone by then.
    auto wav = [](WavShape shape) -> Bytes {
        return [shape] { return WavBytes(PatternFrames(1, 100), shape); };
    };
    // The parameter is a reference, but the inner capture copies the shape, which the temporary
    // written in the table would not outlive.
    auto sound = [](const SoundShape& shape) -> Bytes {
        return [shape] { return SoundFileBytes(PatternFrames(1, 100), shape); };
    };
    const std::string binSheet = std::string("FILE \"a.bin\" BINARY\n") + kOneTrack;
    const std::string wavSheet = std::string("FILE \"a.wav\" WAVE\n") + kOneTrack;
    const std::string flacSheet = std::string("FILE \"a.flac\" FLAC\n") + kOneTrack;
    const Files bin = {{"a.bin", [=] { return PatternFrames(1, 150); }}};
    // What a file holds counts as well as its type: a.mp3 is refused for the type MP3 though its
    // bytes are a plain pattern, and MP3 sound under the type WAVE is refused for what it is. In
    // UnknownFileType a.ogg is not even written, so the type must be judged before the file is
    // missed.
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

// Checks the message, that it is said once, and what a read gives when there is no disc.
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
    // The stream must hold the problem and nothing else, so a second message about the same fault
    // fails too.
    EXPECT_EQ(messages.str(), disc.problem() + "\n");

    // Said once, not at every look at the drive.
    disc.layout();
    EXPECT_EQ(messages.str(), disc.problem() + "\n");
    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    // With no disc the read is false, yet the buffer must still be overwritten with silence, so a
    // caller that plays it anyway does not repeat old samples. The 0x55 filling shows whether that
    // was done.
    EXPECT_FALSE(disc.read(0, 1, frame.data()));
    EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame));
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadImageTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& test) { return test.param.name; });

TEST(ImageDiscTest, MissingSheetIsAnEmptyDrive) {
    TempFolder folder;
    std::ostringstream messages;
    ImageDisc disc(folder.path("none.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    // Just the start is compared, which leaves the reason after it free. No line number stands
    // after the path, as no line was read.
    EXPECT_THAT(messages.str(),
                StartsWith(folder.path("none.cue") + ": cannot open the CUE sheet"));
}

TEST(ImageDiscTest, MessagesGoToStandardErrorByDefault) {
    TempFolder folder;
    // A first line that is no CUE line makes the whole file no sheet; an unknown line after a FILE
    // is merely skipped, as another test here shows.
    folder.write("disc.cue", "BOGUS\n");
    ::testing::internal::CaptureStderr();
    // Capturing has to begin before this line: layout() is never called here, so the message must
    // already come from the constructor.
    ImageDisc disc(folder.path("disc.cue"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              folder.path("disc.cue") + ":1: not a CUE sheet (\"BOGUS\" is no CUE line)\n");
}

// No control bytes, and every byte above ASCII part of a well-formed UTF-8 character.
bool IsPrintableLine(const std::string& text) {
    // No step in the loop's head, as characters differ in length; the last statement of the body
    // moves on by the whole character.
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and taken for a
        // control byte below.
        const auto byte = static_cast<unsigned char>(text[i]);
        // Line feeds are below 0x20 too, so text of more than one line is refused.
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // The first byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4. A stray
        // byte from 0x80 to 0xBF comes out as 2 here and is turned down by the next check.
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        // 0xC0 and 0xC1 could start just overlong forms, and bytes above 0xF4 lie past the end of
        // Unicode. The length check must come before the loop below, which reads up to text[i +
        // length - 1].
        if (byte >= 0x80 && (byte < 0xC2 || byte > 0xF4 || i + length > text.size())) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Following bytes have the form 10xxxxxx, so masking with 0xC0 must leave 0x80.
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
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned arithmetic wraps around by rule, so the overflow is well defined.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after a few steps.
        bytes += static_cast<char>(seed >> 16);
    }
    folder.write("random.cue", bytes);
    std::ostringstream messages;
    ImageDisc disc(folder.path("random.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_THAT(disc.problem(), HasSubstr("not a CUE sheet"));
    // The message may quote bytes from the sheet, which is how unprintable ones could get into it.
    EXPECT_TRUE(IsPrintableLine(disc.problem())) << disc.problem();
    EXPECT_EQ(messages.str(), disc.problem() + "\n");
}

TEST(ImageDiscTest, SkippedLinesAreSaidOnceWithTheirBytesEscaped) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("disc.cue",
                 std::string("FILE \"a.bin\" BINARY\nJUNK \x01\xFF\xC3\xA9\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value());
    // The control byte and the stray byte are escaped; a well-formed UTF-8 letter stays.
    EXPECT_EQ(messages.str(),
              folder.path("disc.cue") + ":2: unknown line skipped: \"JUNK \\x01\\xFF\xC3\xA9\"\n");
    // Moving the time two seconds on makes the sheet look changed even where file times are
    // coarse, so that the next layout() has cause to read it again.
    const auto path = folder.path("disc.cue");
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_TRUE(disc.layout().has_value());
    const std::string said = messages.str();
    // One line after two looks: the same skipped line is not reported again.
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
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. If the disc opened it that way, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(folder.path("a.bin").c_str(), 0600), 0);
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_THAT(disc.problem(),
                HasSubstr("cannot open \"a.bin\": it is a pipe (not a regular file)"));
}

}  // namespace
}  // namespace vantor
