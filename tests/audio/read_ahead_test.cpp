#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/ReadAhead.h"
#include "fakes/DiscImageFiles.h"

namespace vantor {
namespace {

using discfiles::PatternFrame;

// A disc whose frame f reads as PatternFrame(1, f), and whose reads can be held up, as a drive
// spinning up holds them.
class SlowDisc : public DiscSource {
public:
    std::optional<DiscLayout> layout() override { return DiscLayout{{0}, 1000, {}}; }
    std::string problem() const override { return {}; }
    std::uint64_t generation() const override { return 0; }
    bool read(std::int64_t first, std::size_t count, std::byte* out) override {
        std::unique_lock lock(mutex_);
        ++readsStarted_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        for (std::size_t i = 0; i < count; ++i) {
            const auto frame = PatternFrame(1, first + static_cast<std::int64_t>(i));
            std::copy(frame.begin(), frame.end(), out + i * kBytesPerFrame);
        }
        return true;
    }
    void hold() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void awaitRead(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return readsStarted_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int readsStarted_ = 0;
};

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
                std::equal(expected.begin(), expected.end(), out.begin() + i * kBytesPerFrame))
                << "frame " << next;
        }
        if (got == 0) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(next, first + count);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u) << "frames past the end of the run";
}

TEST(ReadAheadTest, GivesTheRunInOrderThroughASmallRing) {
    SlowDisc disc;
    ReadAhead ahead(8, 3);
    ahead.start(disc, 100, 150);
    ExpectFramesInOrder(ahead, 100, 50);
}

TEST(ReadAheadTest, TakingNeverWaitsForAHeldUpRead) {
    SlowDisc disc;
    disc.hold();
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 20);
    disc.awaitRead(1);
    std::vector<std::byte> out(3 * kBytesPerFrame);
    EXPECT_EQ(ahead.take(out.data(), 3), 0u);
    disc.release();
    ExpectFramesInOrder(ahead, 0, 20);
}

TEST(ReadAheadTest, StartingAgainDropsWhatWasBuffered) {
    SlowDisc disc;
    ReadAhead ahead(8, 3);
    ahead.start(disc, 0, 500);
    disc.awaitRead(2);  // the ring has filled some way
    ahead.start(disc, 300, 310);
    ExpectFramesInOrder(ahead, 300, 10);
}

TEST(ReadAheadTest, StopEndsAWorkerWaitingForRoomAndALaterRunPlays) {
    SlowDisc disc;
    ReadAhead ahead(4, 2);
    ahead.start(disc, 0, 1000);
    disc.awaitRead(2);  // full after two reads: the worker now waits for room
    ahead.stop();
    ahead.start(disc, 40, 45);
    ExpectFramesInOrder(ahead, 40, 5);
}

}  // namespace
}  // namespace vantor
