// Sheets shaped as common ripping tools write them, read end to end: the track starts, the end,
// and where each disc frame's sound comes from.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "device/ImageDisc.h"
#include "fakes/DiscImageFiles.h"

namespace vantor {
namespace {

using discfiles::PatternFrame;
using discfiles::PatternFrames;
using discfiles::TempFolder;
using discfiles::WavBytes;

using Files = std::vector<std::pair<std::string, std::vector<std::byte>>>;

struct Probe {
    std::int64_t discFrame;
    int tag;  // 0: silence
    std::int64_t fileFrame = 0;
};

struct RipCase {
    std::string name;
    Files files;
    std::string sheet;
    std::vector<std::int64_t> trackStarts;
    std::int64_t endFrame;
    std::vector<Probe> probes;
};

// Test names show the case by its name rather than as raw bytes.
void PrintTo(const RipCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<RipCase> RipCases() {
    return {
        // One WAV per track, each track's gap left at the end of the previous file, a gap before
        // track 1 (INDEX 00), upper-case extensions, CR LF line ends and a byte-order mark.
        {"SeparateWavsWithGapsInThePreviousFile",
         {{"01 - First Song.WAV", WavBytes(PatternFrames(1, 300))},
          {"02 - Second Song.Wav", WavBytes(PatternFrames(2, 200))},
          {"03 - Third Song.wav", WavBytes(PatternFrames(3, 100))}},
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
         {{"my  disc (1).bin", PatternFrames(1, 600)}},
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

class RipSheetTest : public ::testing::TestWithParam<RipCase> {};

TEST_P(RipSheetTest, GivesTrackStartsEndAndSamples) {
    const RipCase& c = GetParam();
    TempFolder folder;
    for (const auto& [name, bytes] : c.files) {
        folder.write(name, bytes);
    }
    folder.write("disc.cue", c.sheet);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);

    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << messages.str();
    EXPECT_EQ(layout->trackStarts, c.trackStarts);
    EXPECT_EQ(layout->endFrame, c.endFrame);
    for (const Probe& probe : c.probes) {
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        EXPECT_TRUE(disc.read(probe.discFrame, 1, frame.data()));
        const auto expected = probe.tag == 0 ? std::vector<std::byte>(kBytesPerFrame)
                                             : PatternFrame(probe.tag, probe.fileFrame);
        EXPECT_TRUE(frame == expected) << "disc frame " << probe.discFrame;
    }
}

INSTANTIATE_TEST_SUITE_P(Rips, RipSheetTest, ::testing::ValuesIn(RipCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vantor
