// SPDX-License-Identifier: GPL-3.0-or-later
// The libcdio disc on images libcdio opens with its own drivers (Nero NRG, BIN/CUE):
// the whole drive code (table of contents, paranoia reads, data tracks, reads at the end, the
// change check, CD-Text) without a drive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "disc/CdioDisc.h"
#include "disc/DiscSelection.h"
#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "disc/TocTimeline.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using cdioimages::CueOf;
using cdioimages::NrgOf;
using cdioimages::TocOf;
using discfiles::Filled;
using discfiles::Joined;
using discfiles::PatternFrames;
using ::testing::StartsWith;

// Track lengths in frames, 1200 together. At 75 frames a second the tracks start at 0, 300 and
// 600, which are the times 00:00:00, 00:04:00 and 00:08:00 written out in the CUE sheet below; a
// change here has to be carried into that sheet and into the expected numbers.
const std::vector<std::int64_t> kTracks{300, 300, 600};

// Copies a run of whole frames out of a buffer. Nothing checks the range, so first + count must
// not pass the frames the buffer holds: Frames(heard, 310, 10) needs all 320 frames of heard.
std::vector<std::byte> Frames(const std::vector<std::byte>& bytes, std::int64_t first,
                              std::int64_t count) {
    const auto begin = bytes.begin() + first * static_cast<std::int64_t>(kBytesPerFrame);
    return {begin, begin + count * static_cast<std::int64_t>(kBytesPerFrame)};
}

// Reads into a buffer filled with 0x55, so silence found in the result was written by read() and
// is not what a zeroed vector held from the start. A failed read is recorded with EXPECT, as
// ASSERT cannot be used in a function that returns a value, and the caller still gets the buffer.
std::vector<std::byte> ReadFrames(DiscSource& disc, std::int64_t first, std::int64_t count) {
    std::vector<std::byte> out(static_cast<std::size_t>(count) * kBytesPerFrame, std::byte{0x55});
    EXPECT_TRUE(disc.read(first, static_cast<std::size_t>(count), out.data()));
    return out;
}

// Every frame of the disc, read as the read-ahead reads it: in chunks of 15 frames.
std::vector<std::byte> WholeDisc(DiscSource& disc, std::int64_t frames) {
    std::vector<std::byte> all;
    // For 1200 frames this makes 80 full reads; the min shortens the last read only where the
    // length is no multiple of 15, so that no read runs past the given length.
    for (std::int64_t f = 0; f < frames; f += 15) {
        const auto chunk = ReadFrames(disc, f, std::min<std::int64_t>(15, frames - f));
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

// An empty buffer counts as silent too, so callers have to pass a range that holds frames.
bool Silent(const std::vector<std::byte>& frames) {
    return std::all_of(frames.begin(), frames.end(), [](std::byte b) { return b == std::byte{0}; });
}

// One way to store the same audio: write puts the image and the files it needs into the folder,
// and image is the name of the one the disc is then opened by.
struct Format {
    std::string name;
    std::string image;
    std::function<void(const TempFolder&, const std::vector<std::byte>&)> write;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Format& f) {
    return out << f.name;
}

class CdioImageFormatTest : public ::testing::TestWithParam<Format> {};

TEST_P(CdioImageFormatTest, PlaysWhatTheImageHoldsToTheLastFrame) {
    const Format& format = GetParam();
    TempFolder folder;
    const auto audio = PatternFrames(1, 1200);
    format.write(folder, audio);
    CdioDisc disc(folder.path(format.image), CdioDisc::Kind::Image);
    const auto layout = disc.layout();
    // Has to be an ASSERT: the lines below dereference layout, which is empty when the image could
    // not be opened.
    ASSERT_TRUE(layout.has_value()) << disc.problem();
    EXPECT_EQ(layout->trackStarts, (std::vector<std::int64_t>{0, 300, 600}));
    EXPECT_EQ(layout->endFrame, 1200);
    // Empty where no data track stands before the audio; the mixed mode cases below expect {2} for
    // the same field.
    EXPECT_TRUE(layout->discTrackNumbers.empty());
    EXPECT_EQ(disc.problem(), "");

    // The buffers are compared inside EXPECT_TRUE, so a mismatch reports a plain false and not the
    // elements of two large vectors.
    EXPECT_TRUE(WholeDisc(disc, 1200) == audio);
    // Across the end: the last frames, then silence that is never asked of libcdio.
    const auto end = ReadFrames(disc, 1190, 20);
    // Frames 1190 to 1199 are the last ten of the disc, and 1200 to 1209 lie behind it. One read
    // covers both parts and must still succeed, with the second half zeroed.
    EXPECT_TRUE(Frames(end, 0, 10) == Frames(audio, 1190, 10));
    EXPECT_TRUE(Silent(Frames(end, 10, 10)));
    // A jump back reads from there again.
    EXPECT_TRUE(ReadFrames(disc, 299, 3) == Frames(audio, 299, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CdioImageFormatTest,
    ::testing::Values(Format{"NeroNrg", "disc.nrg",
                             [](const TempFolder& folder, const std::vector<std::byte>& audio) {
                                 folder.write("disc.nrg", NrgOf(audio, kTracks));
                             }},
                      // libcdio's BIN/CUE driver reads the BIN named as the sheet is.
                      Format{"BinCue", "disc.cue",
                             [](const TempFolder& folder, const std::vector<std::byte>& audio) {
                                 folder.write("disc.bin", audio);
                                 folder.write("disc.cue",
                                              "FILE \"disc.bin\" BINARY\n"
                                              "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                              "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
                                              "  TRACK 03 AUDIO\n    INDEX 01 00:08:00\n");
                             }}),
    [](const ::testing::TestParamInfo<Format>& p) { return p.param.name; });

// An image with a data track beside one audio track of 300 frames. The text is written under the
// name in image, and the bin under the fixed name disc.bin, which each text has to refer to.
struct DataCase {
    std::string name;
    std::string image;
    std::string text;
    std::vector<std::byte> bin;
    // What the layout must give as track numbers: {2} when the data track comes first, so that the
    // disc's only audio track is the second one, and nothing when the audio comes first.
    std::vector<int> discTrackNumbers;
    std::int64_t audioFrom;  // where the audio disc's frames lie in the bin
};

std::ostream& operator<<(std::ostream& out, const DataCase& c) {
    return out << c.name;
}

class CdioImageDataTest : public ::testing::TestWithParam<DataCase> {};

// The layout must come out the same wherever the data lies: one track from 0 to 300. Frame 0 is
// the first audio frame, even where the bin starts with 300 frames of data.
TEST_P(CdioImageDataTest, OnlyTheAudioTracksAreTheDisc) {
    const DataCase& c = GetParam();
    TempFolder folder;
    folder.write("disc.bin", c.bin);
    folder.write(c.image, c.text);
    CdioDisc disc(folder.path(c.image), CdioDisc::Kind::Image);
    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value()) << disc.problem();
    EXPECT_EQ(layout->trackStarts, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(layout->endFrame, 300);
    EXPECT_EQ(layout->discTrackNumbers, c.discTrackNumbers);
    // Before the disc, the audio track, past its end: data is never heard.
    const auto heard = ReadFrames(disc, -10, 320);
    // The read began at frame -10, so indexes 0 to 9 of heard are the frames before the disc, 10
    // to 309 are the audio track, and 310 to 319 are the frames 300 to 309 past its end.
    EXPECT_TRUE(Silent(Frames(heard, 0, 10)));
    // audioFrom maps the disc back to the bin: with 300, disc frame 0 is bin frame 300, right
    // behind the data.
    EXPECT_TRUE(Frames(heard, 10, 300) == Frames(c.bin, c.audioFrom, 300));
    EXPECT_TRUE(Silent(Frames(heard, 310, 10)));
}

// 300 frames of data, then 300 of audio, so the audio starts at bin frame 300, which both mixed
// mode texts write as 00:04:00.
const std::vector<std::byte> kMixedBin =
    Joined({Filled(300 * kBytesPerFrame), PatternFrames(2, 300)});
// The audio comes first and ends at frame 300, then a zeroed session gap, then the data from frame
// 300 + kSessionGap. The gap must not be counted as audio: the disc still has to end at 300.
const std::vector<std::byte> kEnhancedBin =
    Joined({PatternFrames(3, 300),
            std::vector<std::byte>(static_cast<std::size_t>(kSessionGap) * kBytesPerFrame),
            Filled(300 * kBytesPerFrame)});

INSTANTIATE_TEST_SUITE_P(
    Discs, CdioImageDataTest,
    ::testing::Values(
        DataCase{"MixedModeCueDataFirst",
                 "disc.cue",
                 "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
                 kMixedBin,
                 {2},
                 300},
        // The gap between the sessions lies in the bin, as the data track's pregap.
        DataCase{"EnhancedCueDataLastAfterTheSessionGap",
                 "disc.cue",
                 "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 MODE1/2352\n    INDEX 00 00:04:00\n    INDEX 01 " +
                     MsfText(300 + kSessionGap) + "\n",
                 kEnhancedBin,
                 {},
                 0}),
    [](const ::testing::TestParamInfo<DataCase>& p) { return p.param.name; });

TEST(CdioImageTest, ADataOnlyImageIsNoAudioDisc) {
    TempFolder folder;
    folder.write("disc.bin", Filled(300 * kBytesPerFrame));
    folder.write("disc.cue",
                 "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n");
    CdioDisc disc(folder.path("disc.cue"), CdioDisc::Kind::Image);
    EXPECT_FALSE(disc.layout().has_value());
    // The reason is asked for after layout() has looked at the image and found no audio track. It
    // names the image by its full path.
    EXPECT_EQ(disc.problem(),
              "the disc in the disc image " + folder.path("disc.cue") + " is a data-only disc");
}

// libcdio's BIN/CUE driver reads the BIN named as the sheet is, whatever the sheet says: here
// both are disc.*.
TEST(CdioImageTest, TheCdTextOfACueSheetComesBack) {
    TempFolder folder;
    folder.write("disc.bin", PatternFrames(1, 1200));
    folder.write(
        "disc.cue",
        CueOf("disc.bin", kTracks, "TITLE \"Night Drive\"\nPERFORMER \"The Tapes\"\n",
              {"    TITLE \"Headlights\"\n    PERFORMER \"Ann\"\n", "", "    TITLE \"Dawn\"\n"}));
    CdioDisc disc(folder.path("disc.cue"), CdioDisc::Kind::Image);
    ASSERT_TRUE(disc.layout().has_value()) << disc.problem();
    const DiscText expected{{"Night Drive", "The Tapes"},
                            {{1, {"Headlights", "Ann"}}, {3, {"Dawn", ""}}}};
    EXPECT_EQ(disc.text(), expected);
}

TEST(CdioImageTest, ACueSheetNamingItsFileByAbsolutePathOpensToo) {
    TempFolder folder;
    folder.write("disc.bin", PatternFrames(1, 1200));
    folder.write("disc.cue", CueOf(folder.path("disc.bin"), kTracks));
    ASSERT_NE(std::filesystem::current_path(), folder.path());
    CdioDisc disc(folder.path("disc.cue"), CdioDisc::Kind::Image);
    EXPECT_TRUE(disc.layout().has_value()) << disc.problem();
}

TEST(CdioImageTest, AMissingImageSaysSoAndIsADiscOnceItIsThere) {
    TempFolder folder;
    ::testing::internal::CaptureStderr();
    CdioDisc disc(folder.path("later.nrg"), CdioDisc::Kind::Image);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.problem(), "no such file: " + folder.path("later.nrg"));
    folder.write("later.nrg", NrgOf(PatternFrames(1, 1200), kTracks));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    ::testing::internal::GetCapturedStderr();
}

// Images libcdio cannot open (a Nero image of nothing; a CUE sheet whose BIN, named as the sheet
// is, is missing): no disc, saying why (with libcdio's last words when it had any) once on the
// standard error stream as in the tooltip; libcdio's own lines name the image, each once, however
// often it is tried again.
TEST(CdioImageTest, ARefusedImageSaysWhyOnceAndLibcdiosLinesNameTheImage) {
    struct Refused {
        const char* image;
        std::string problem;  // after "cannot open the disc image <path>: "
        bool libcdioSpeaks;
    };
    for (const Refused& r :
         {Refused{"disc.nrg", "not a Nero image libcdio reads", false},
          Refused{"other.cue", "not a CUE sheet libcdio reads; libcdio says \"init failed\"",
                  true}}) {
        SCOPED_TRACE(r.image);
        TempFolder folder;
        folder.write("disc.nrg", Filled(20 * kBytesPerFrame));
        folder.write("x.bin", Filled(20 * kBytesPerFrame));
        folder.write("other.cue", CueOf("x.bin", {20}));
        std::atomic<std::int64_t> ms = 0;
        const std::string path = folder.path(r.image);
        ::testing::internal::CaptureStderr();
        CdioDisc disc(path, CdioDisc::Kind::Image, LibcdioOpener(), [&ms] {
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
        });
        EXPECT_FALSE(disc.layout().has_value());
        EXPECT_EQ(disc.problem(), "cannot open the disc image " + path + ": " + r.problem);
        for (int i = 0; i < 3; ++i) {
            ms += 2000;  // tried again at each poll
            EXPECT_FALSE(disc.layout().has_value());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        std::istringstream lines(said);
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) {
            all.push_back(line);
        }
        EXPECT_EQ(std::count(all.begin(), all.end(), disc.problem()), 1) << said;
        int fromLibcdio = 0;
        for (const std::string& line : all) {
            if (line != disc.problem()) {
                ++fromLibcdio;
                EXPECT_THAT(line, StartsWith("libcdio: " + path + ": "));
                EXPECT_EQ(std::count(all.begin(), all.end(), line), 1) << line;
            }
        }
        EXPECT_EQ(fromLibcdio > 0, r.libcdioSpeaks) << said;
    }
}

// libcdio's image drivers never report a media change: the image is watched as files. What would
// be heard decides: a touch or the same bytes written again in place is no change; another file,
// another size, or a file gone is.
struct Edit {
    std::string name;
    std::function<void(const TempFolder&)> apply;
    // Whether the edit must raise the generation, from 0 to 1; without a change it has to stay 0.
    bool change;
    bool disc;  // a disc after the edit
};

std::ostream& operator<<(std::ostream& out, const Edit& e) {
    return out << e.name;
}

class CdioImageChangeTest : public ::testing::TestWithParam<Edit> {};

TEST_P(CdioImageChangeTest, Generation) {
    const Edit& edit = GetParam();
    TempFolder folder;
    folder.write("disc.bin", PatternFrames(1, 1200));
    folder.write("disc.cue", CueOf("disc.bin", kTracks));
    CdioDisc disc(folder.path("disc.cue"), CdioDisc::Kind::Image);
    ASSERT_TRUE(disc.layout().has_value());
    ::testing::internal::CaptureStderr();
    edit.apply(folder);
    EXPECT_EQ(disc.layout().has_value(), edit.disc);
    EXPECT_EQ(disc.generation(), edit.change ? 1u : 0u);
    EXPECT_EQ(disc.layout().has_value(), edit.disc) << "looking again changes nothing";
    EXPECT_EQ(disc.generation(), edit.change ? 1u : 0u);
    ::testing::internal::GetCapturedStderr();
}

// Sets the access and modification times to a fixed moment in the past, so the stamp differs from
// that of the file just written, however coarse the file system's clock is.
void Touch(const std::string& path) {
    ::utimbuf times{1'000'000'000, 1'000'000'000};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, CdioImageChangeTest,
    ::testing::Values(
        Edit{"TouchedBin", [](const TempFolder& f) { Touch(f.path("disc.bin")); }, false, true},
        Edit{"TouchedCue", [](const TempFolder& f) { Touch(f.path("disc.cue")); }, false, true},
        Edit{"SameBytesInPlace",
             [](const TempFolder& f) { f.write("disc.bin", PatternFrames(1, 1200)); }, false, true},
        Edit{"BinReplacedByAnotherFile",
             [](const TempFolder& f) { f.replace("disc.bin", PatternFrames(2, 1200)); }, true,
             true},
        Edit{"BinOfAnotherSize",
             [](const TempFolder& f) { f.write("disc.bin", PatternFrames(1, 1500)); }, true, true},
        Edit{"CueWithOtherTracks",
             [](const TempFolder& f) {
                 f.replace("disc.cue", CueOf("disc.bin", {600, 600}));
             },
             true, true},
        Edit{"CueRewrittenInPlaceWithOtherTracksOfTheSameSize",
             [](const TempFolder& f) {
                 const std::string other = CueOf("disc.bin", {300, 600, 300});
                 ASSERT_EQ(other.size(), CueOf("disc.bin", kTracks).size());
                 f.write("disc.cue", other);
             },
             true, true},
        Edit{"BinRemoved", [](const TempFolder& f) { std::filesystem::remove(f.path("disc.bin")); },
             true, false}),
    [](const ::testing::TestParamInfo<Edit>& p) { return p.param.name; });

// An NRG goes to libcdio; a TOC to the image disc, which reads it as cdrdao does.
TEST(CdioImageTest, CdAudioDriveNamingAnNrgPlaysItThroughLibcdioAndATocAsAnImage) {
    TempFolder folder;
    const auto audio = PatternFrames(1, 1200);
    folder.write("audio.bin", audio);
    folder.write("Disc.TOC", TocOf("audio.bin", kTracks));
    folder.write("disc.nrg", NrgOf(audio, kTracks));
    for (const char* name : {"Disc.TOC", "disc.nrg"}) {
        auto source = OpenDiscSource(folder.path(name).c_str());
        EXPECT_EQ(dynamic_cast<CdioDisc*>(source.get()) != nullptr, name[0] == 'd') << name;
        EXPECT_EQ(dynamic_cast<ImageDisc*>(source.get()) != nullptr, name[0] == 'D') << name;
        ASSERT_TRUE(source->layout().has_value()) << name;
        EXPECT_EQ(source->layout()->endFrame, 1200) << name;
        EXPECT_TRUE(ReadFrames(*source, 600, 15) == Frames(audio, 600, 15)) << name;
    }
}

}  // namespace
}  // namespace vantor
