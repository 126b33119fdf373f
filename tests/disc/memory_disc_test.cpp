// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

// The frame is counted from the start of the disc, not of the track: with tracks of 3 and 2
// frames, track 2 begins with Expected(2, 3).
std::vector<std::byte> Expected(int track, std::int64_t frame) {
    std::vector<std::byte> bytes(kBytesPerFrame);
    MemoryDisc::FillFrame(track, frame, bytes.data());
    return bytes;
}

std::vector<std::byte> Frame(const std::vector<std::byte>& run, std::size_t index) {
    return std::vector<std::byte>(run.data() + index * kBytesPerFrame,
                                  run.data() + (index + 1) * kBytesPerFrame);
}

TEST(MemoryDiscTest, LayoutFollowsTrackLengths) {
    // Starts are running sums of the lengths: 0, 0 + 100, 100 + 250, and the end is 350 + 7. A
    // disc made without tracks has no layout.
    MemoryDisc disc({100, 250, 7});
    const auto layout = disc.layout();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->trackStarts, (std::vector<std::int64_t>{0, 100, 350}));
    EXPECT_EQ(layout->endFrame, 357);
    EXPECT_EQ(disc.generation(), 0u);
    EXPECT_FALSE(MemoryDisc().layout().has_value());
}

TEST(MemoryDiscTest, FramesNameTheirTrackAndFrame) {
    // Each byte of the two numbers is different, so their order shows: the frame in bytes 0 to 3
    // and the track in 4 and 5, low byte first. Byte 6 starts a filler counted up from the frame's
    // low byte, 0D + 6 = 13 hex.
    const auto bytes = Expected(0x0102, 0x0A0B0C0D);
    EXPECT_EQ(bytes[0], std::byte{0x0D});
    EXPECT_EQ(bytes[3], std::byte{0x0A});
    EXPECT_EQ(bytes[4], std::byte{0x02});
    EXPECT_EQ(bytes[5], std::byte{0x01});
    EXPECT_EQ(bytes[6], std::byte{(0x0D + 6) & 0xFF});
    EXPECT_NE(Expected(1, 5), Expected(2, 5));
    EXPECT_NE(Expected(1, 5), Expected(1, 6));
}

TEST(MemoryDiscTest, ReadAcrossTrackBoundaryAndPastTheEnd) {
    MemoryDisc disc({3, 2});
    // Frames -1 .. 5: before the disc, track 1 (0-2), track 2 (3-4), after the end.
    std::vector<std::byte> run(7 * kBytesPerFrame, std::byte{0x55});
    // The run starts at frame -1, so index k of the buffer holds disc frame k - 1.
    ASSERT_TRUE(disc.read(-1, 7, run.data()));
    const std::vector<std::byte> silence(kBytesPerFrame, std::byte{0});
    EXPECT_EQ(Frame(run, 0), silence);
    EXPECT_EQ(Frame(run, 1), Expected(1, 0));
    EXPECT_EQ(Frame(run, 3), Expected(1, 2));
    EXPECT_EQ(Frame(run, 4), Expected(2, 3));
    EXPECT_EQ(Frame(run, 5), Expected(2, 4));
    EXPECT_EQ(Frame(run, 6), silence);
}

TEST(MemoryDiscTest, ChangesAreSeenAtTheNextLayout) {
    MemoryDisc disc({10});
    disc.remove();
    std::vector<std::byte> frame(kBytesPerFrame);
    EXPECT_FALSE(disc.read(0, 1, frame.data()));  // the drive is empty at once
    // The generation moves when layout() sees the change, not when the disc is taken out, so it is
    // still 0 here although reads already fail.
    EXPECT_EQ(disc.generation(), 0u);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);  // no change, no new generation

    disc.insert({20, 30});
    disc.insert({10});  // two changes before a look are one change
    EXPECT_EQ(disc.layout()->endFrame, 10);
    EXPECT_EQ(disc.generation(), 2u);
    // A disc of the same length is still a new disc: the layout is equal, but the generation goes
    // from 2 to 3.
    disc.insert({10});
    EXPECT_EQ(disc.layout()->endFrame, 10);
    EXPECT_EQ(disc.generation(), 3u);
}

}  // namespace
}  // namespace vantor
