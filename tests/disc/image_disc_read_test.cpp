// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the samples of a disc image: across tracks, files and gaps, past the end, from
// files whose last sector is cut short, and from files that change under the disc.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/ImageFolder.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using vantor::discfiles::kOneTrack;
using vantor::discfiles::PatternFrame;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SoundFileBytes;
using vantor::discfiles::WavBytes;

// The cut sector still counts as a frame: 100 whole ones and 1000 bytes make a disc of 101 frames,
// and reading frame 100 succeeds.
TEST(ImageDiscTest, LastPartialSectorIsPaddedWithSilence) {
    TempFolder folder;
    auto bytes = PatternFrames(1, 101);
    bytes.resize(100 * kBytesPerFrame + 1000);
    folder.write("a.bin", bytes);
    folder.write("disc.cue", std::string("FILE \"a.bin\" BINARY\n") + kOneTrack);
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 101);

    // Filled with 0x55 so that bytes the read left alone would show: the 1352 after the file's end
    // must be written as zeros, not skipped.
    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_TRUE(disc.read(100, 1, frame.data()));
    auto expected = PatternFrame(1, 100);
    std::fill(expected.begin() + 1000, expected.end(), std::byte{0});
    EXPECT_TRUE(frame == expected);
}

// The same rule where the end is reached through a decoder: 300 samples of 4 bytes are 1200 bytes
// of sound, then 1152 of silence.
TEST(ImageDiscTest, FlacEndingInsideASectorIsPaddedWithSilence) {
    TempFolder folder;
    auto samples = PatternFrames(1, 101);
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

TEST(ImageDiscTest, ReadAcrossTracksFilesAndPastTheEnd) {
    TempFolder folder;
    folder.write("a.wav", WavBytes(PatternFrames(1, 100)));
    folder.write("b.wav", WavBytes(PatternFrames(2, 100)));
    // PREGAP adds silence that is in neither file, here 10 frames: a.wav takes disc frames 0 to
    // 99, the gap 100 to 109 and b.wav 110 to 209, hence the end at 210.
    folder.write("disc.cue",
                 "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    PREGAP 00:00:10\n"
                 "    INDEX 01 00:00:00\n");
    ImageDisc disc(folder.path("disc.cue"));
    ASSERT_EQ(disc.layout()->endFrame, 210);

    std::vector<std::byte> got(30 * kBytesPerFrame);
    ASSERT_TRUE(disc.read(95, 30, got.data()));  // 5 of a.wav, 10 of silence, 15 of b.wav
    for (int i = 0; i < 30; ++i) {
        // Index i is disc frame 95 + i. From i = 15 that is frame 110, the first of b.wav, so the
        // frame within the pattern is i - 15.
        const auto expected = i < 5    ? PatternFrame(1, 95 + i)
                              : i < 15 ? std::vector<std::byte>(kBytesPerFrame)
                                       : PatternFrame(2, i - 15);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                               got.data() + static_cast<std::size_t>(i) * kBytesPerFrame))
            << "frame " << 95 + i;
    }
    // Frames 205 to 209 are the last of the disc; the read still succeeds and makes the other 25
    // silence. The buffer's second half holds b.wav's samples from the read before, so leftovers
    // would be caught.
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

    // One step: the disc frame read from, the pattern number of the file it falls in, and the
    // frame within that file. Disc frame 150 is frame 50 of b.flac.
    struct Read {
        std::int64_t first;
        int pattern;
        std::int64_t patternFirst;
    };
    std::vector<std::byte> got(4 * kBytesPerFrame);
    // The steps change file, go backwards within one (96, then 60), stop at a.flac's last frame
    // (96 to 99) and start on b.flac's first (100).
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
    // The layout is taken while the file is whole, so it promises 100 frames before the cut.
    ASSERT_TRUE(disc.layout().has_value());
    std::filesystem::resize_file(folder.path("a.bin"), 50 * kBytesPerFrame);

    std::vector<std::byte> got(10 * kBytesPerFrame);
    // Frames 45 to 49 are still there, 50 to 54 are not. Sound that was promised and is gone fails
    // the read, unlike the silence given past the disc's end.
    EXPECT_FALSE(disc.read(45, 10, got.data()));
}

}  // namespace
}  // namespace vantor
