// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/SwappableDisc.h"
#include "fakes/BlockingDisc.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

// A MemoryDisc that says when it is destroyed.
class WatchedDisc : public MemoryDisc {
public:
    WatchedDisc(const std::vector<std::int64_t>& tracks, bool& destroyed)
        : MemoryDisc(tracks), destroyed_(destroyed) {}
    ~WatchedDisc() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

std::vector<std::byte> Read(DiscSource& disc, std::int64_t frame) {
    std::vector<std::byte> bytes(kBytesPerFrame);
    EXPECT_TRUE(disc.read(frame, 1, bytes.data()));
    return bytes;
}

std::vector<std::byte> FrameOf(int track, std::int64_t frame) {
    std::vector<std::byte> bytes(kBytesPerFrame);
    MemoryDisc::FillFrame(track, frame, bytes.data());
    return bytes;
}

TEST(SwappableDisc, PassesOnTheInsertedDisc) {
    SwappableDisc disc(std::make_unique<MemoryDisc>(std::vector<std::int64_t>{100, 200}));
    EXPECT_EQ(disc.layout(), MemoryDisc::LayoutOf({100, 200}));
    EXPECT_EQ(disc.problem(), "");
    EXPECT_EQ(Read(disc, 150), FrameOf(2, 150));
    EXPECT_EQ(disc.generation(), 0u);
}

// A disc that has something to tell beside its problem.
class NotedDisc : public MemoryDisc {
public:
    using MemoryDisc::MemoryDisc;
    std::vector<std::string> notes() const override { return {"a note"}; }
};

TEST(SwappableDisc, PassesOnTheNotesOfTheDiscNowInserted) {
    SwappableDisc disc(std::make_unique<NotedDisc>(std::vector<std::int64_t>{100}));
    EXPECT_EQ(disc.notes(), std::vector<std::string>{"a note"});
    disc.replace(std::make_unique<MemoryDisc>(std::vector<std::int64_t>{100}));
    EXPECT_TRUE(disc.notes().empty());
}

TEST(SwappableDisc, ReplaceIsAChangeOfDisc) {
    bool firstDestroyed = false;
    SwappableDisc disc(
        std::make_unique<WatchedDisc>(std::vector<std::int64_t>{100, 200}, firstDestroyed));
    disc.layout();

    disc.replace(std::make_unique<MemoryDisc>(std::vector<std::int64_t>{300}));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_EQ(disc.layout(), MemoryDisc::LayoutOf({300}));
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_EQ(Read(disc, 150), FrameOf(1, 150));

    // An empty drive put in is a change too, and says why there is no disc.
    disc.replace(std::make_unique<MemoryDisc>());
    EXPECT_EQ(disc.generation(), 2u);
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.problem(), MemoryDisc().problem());
}

TEST(SwappableDisc, ChangesOfTheInsertedDiscCountToo) {
    auto owned = std::make_unique<MemoryDisc>(std::vector<std::int64_t>{100});
    MemoryDisc& inserted = *owned;
    SwappableDisc disc(std::move(owned));

    inserted.insert({50, 50});
    EXPECT_EQ(disc.layout(), MemoryDisc::LayoutOf({50, 50}));
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_EQ(disc.layout(), MemoryDisc::LayoutOf({50, 50}));
    EXPECT_EQ(disc.generation(), 1u);

    // A replacement whose own count is already high does not make the count jump or go back.
    auto next = std::make_unique<MemoryDisc>(std::vector<std::int64_t>{10});
    next->insert({20});
    next->layout();
    ASSERT_EQ(next->generation(), 1u);
    disc.replace(std::move(next));
    EXPECT_EQ(disc.generation(), 2u);
    disc.layout();
    EXPECT_EQ(disc.generation(), 2u);
}

// A drive that does not answer never holds up the swap: the new disc is in at once, and the old
// one lives on until its read lets go.
TEST(SwappableDisc, ReplacingNeverWaitsForAReadInProgress) {
    struct WatchedBlockingDisc : BlockingDisc {
        explicit WatchedBlockingDisc(bool& destroyed) : destroyed_(destroyed) {}
        ~WatchedBlockingDisc() override { destroyed_ = true; }

    private:
        bool& destroyed_;
    };
    bool destroyed = false;
    auto held = std::make_unique<WatchedBlockingDisc>(destroyed);
    BlockingDisc& old = *held;
    old.insert(1000, 1);
    SwappableDisc disc(std::move(held));
    ASSERT_TRUE(disc.layout().has_value());
    old.hold();
    std::thread reader([&disc] {
        std::vector<std::byte> bytes(kBytesPerFrame);
        disc.read(0, 1, bytes.data());
    });
    old.awaitReadsStarted(1);

    disc.replace(std::make_unique<MemoryDisc>(std::vector<std::int64_t>{20}));
    ASSERT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.layout()->endFrame, 20);
    EXPECT_TRUE(old.readInProgress());
    EXPECT_FALSE(destroyed);

    old.release();
    reader.join();
    EXPECT_TRUE(destroyed);  // with its last read
}

// Under the stand-in device the replacement is a swap: a playing drive stops and goes to the
// start of the new disc at its next look, and answers as an empty drive until the window, told so
// by the length, stops it.
TEST(SwappableDisc, APlayingDriveStopsAtTheNewDiscsStart) {
    auto shared = std::make_shared<SwappableDisc>(
        std::make_unique<MemoryDisc>(std::vector<std::int64_t>{750, 750}));
    SwappableDisc& disc = *shared;
    ManualClock clock;
    CountingAudioOutput output(clock);
    StandInDevice device(shared, output);
    MciChannel channel(device);
    channel.send("open cdaudio alias cd");
    channel.send("seek cd to 2");
    channel.send("play cd");
    clock.advance(3000);
    ASSERT_EQ(channel.send("status cd position"), "02:00:03:00");

    disc.replace(std::make_unique<MemoryDisc>(std::vector<std::int64_t>{1500, 1500, 1500}));
    EXPECT_THAT(channel.send("status cd length"),
                ::testing::StartsWith(NoDiscText("the disc was changed")));
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    channel.send("stop cd");
    EXPECT_EQ(channel.send("status cd length"), "01:00:00");
    EXPECT_EQ(channel.send("status cd position"), "01:00:00:00");
    clock.advance(3000);
    EXPECT_EQ(channel.send("status cd position"), "01:00:00:00");
}

}  // namespace
}  // namespace vantor
