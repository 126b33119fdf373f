// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "audio/ReadAhead.h"
#include "fakes/BlockingDisc.h"
#include "fakes/DiscImageFiles.h"

namespace vantor {
namespace {

using discfiles::PatternFrame;

// Takes frames until `count` have come, checking each against the disc.
void ExpectFramesInOrder(ReadAhead& ahead, std::int64_t first, std::int64_t count) {
    std::vector<std::byte> out(3 * kBytesPerFrame);
    std::int64_t next = first;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (next < first + count && std::chrono::steady_clock::now() < deadline) {
        const std::size_t got = ahead.take(out.data(), 3);
        for (std::size_t i = 0; i < got; ++i, ++next) {
            const auto expected = PatternFrame(1, next);
            ASSERT_TRUE(
                std::equal(expected.begin(), expected.end(), out.data() + i * kBytesPerFrame))
                << "frame " << next;
        }
        if (got == 0) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(next, first + count);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u) << "frames past the end of the run";
}

constexpr auto kGenerous = std::chrono::seconds(10);  // only a hang ever takes this long

TEST(ReadAheadTest, GivesTheRunInOrderThroughASmallRing) {
    auto disc = std::make_shared<BlockingDisc>();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 100, 150);
    ExpectFramesInOrder(ahead, 100, 50);
}

// A disc whose frames from `failFrom` on cannot be read: a read that reaches them is false.
class FailingDisc : public BlockingDisc {
public:
    explicit FailingDisc(std::int64_t failFrom) : failFrom_(failFrom) {}
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop) override {
        const bool read = BlockingDisc::read(firstFrame, frameCount, out, std::move(stop));
        return read && firstFrame + static_cast<std::int64_t>(frameCount) <= failFrom_;
    }

private:
    std::int64_t failFrom_;
};

// The run ends at a failed read: the frames before it are given, then nothing, where silence
// would have run on.
TEST(ReadAheadTest, AFailedReadEndsTheRunBeforeItsFrames) {
    auto disc = std::make_shared<FailingDisc>(107);
    ReadAhead ahead(8, 3);
    ahead.start(disc, 100, 150);
    ExpectFramesInOrder(ahead, 100, 6);  // the reads of 100-102 and 103-105; 106-108 fails
    ASSERT_TRUE(ahead.awaitWorkersEnded(kGenerous));
    std::vector<std::byte> out(3 * kBytesPerFrame);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u);
    EXPECT_EQ(disc->readsStarted(), 3);
}

TEST(ReadAheadTest, TakingNeverWaitsForAHeldUpRead) {
    auto disc = std::make_shared<BlockingDisc>();
    disc->hold();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 20);
    disc->awaitReadsStarted(1);
    std::vector<std::byte> out(3 * kBytesPerFrame);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u);
    disc->release();
    ExpectFramesInOrder(ahead, 0, 20);
}

TEST(ReadAheadTest, StartingAgainDropsWhatWasBuffered) {
    auto disc = std::make_shared<BlockingDisc>();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 500);
    disc->awaitReadsStarted(2);  // the ring has filled some way
    ahead.start(disc, 300, 310);
    ExpectFramesInOrder(ahead, 300, 10);
    EXPECT_EQ(disc->overlaps(), 0);
}

TEST(ReadAheadTest, StopEndsAWorkerWaitingForRoomAndALaterRunPlays) {
    auto disc = std::make_shared<BlockingDisc>();
    ReadAhead ahead(4, 2);
    ahead.start(disc, 0, 1000);
    disc->awaitReadsStarted(2);  // full after two reads: the worker now waits for room
    ahead.stop();
    ahead.start(disc, 40, 45);
    ExpectFramesInOrder(ahead, 40, 5);
}

// A read that does not return: stop() returns all the same, and the worker, abandoned in the
// read, is counted until the read returns, then ends without putting anything in a ring.
TEST(ReadAheadTest, StopReturnsWhileAReadIsHeldAndTheAbandonedWorkerEndsWhenItReturns) {
    auto disc = std::make_shared<BlockingDisc>();
    disc->hold();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 100);
    disc->awaitReadsStarted(1);
    ahead.stop();
    EXPECT_TRUE(disc->readInProgress());
    EXPECT_EQ(ahead.workersRunning(), 1u);
    std::vector<std::byte> out(3 * kBytesPerFrame);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u);

    disc->release();
    EXPECT_TRUE(ahead.awaitWorkersEnded(kGenerous));
    EXPECT_EQ(ahead.workersRunning(), 0u);
    EXPECT_EQ(disc->readsStarted(), 1) << "a stopped worker read on";
    EXPECT_EQ(ahead.take(out.data(), 3), 0u);
}

// The abandoned worker keeps the disc: the read-ahead and every other owner can go first.
TEST(ReadAheadTest, AnAbandonedWorkerKeepsItsDiscAndRingAlive) {
    auto disc = std::make_shared<BlockingDisc>();
    std::weak_ptr<BlockingDisc> watch = disc;
    disc->hold();
    auto ahead = std::make_unique<ReadAhead>(8, 3);
    ahead->start(disc, 0, 100);
    disc->awaitReadsStarted(1);
    BlockingDisc* held = disc.get();
    disc.reset();
    ahead.reset();
    EXPECT_FALSE(watch.expired());
    held->release();  // still alive: the worker owns it, and lets go of it as it ends
}

// While an abandoned read is held, the next run waits its turn (reads never overlap), then
// reads from its own first frame.
TEST(ReadAheadTest, TheNextRunReadsFromItsOwnStartOnceTheAbandonedReadReturns) {
    auto disc = std::make_shared<BlockingDisc>();
    disc->hold();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 100);
    disc->awaitReadsStarted(1);
    ahead.stop();
    ahead.start(disc, 500, 520);
    EXPECT_EQ(disc->readsFinished(), 0);
    disc->release();
    ExpectFramesInOrder(ahead, 500, 20);
    EXPECT_EQ(disc->overlaps(), 0);
    const auto starts = disc->readStarts();
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], 500);
}

}  // namespace
}  // namespace vantor
