// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Playout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Buffers of 4410 samples: 100 ms each, 44.1 samples a millisecond.
constexpr std::int64_t kBuffer = 4410;

// One buffer given to the device: the run's own samples in it, the time it was handed, and the
// samples of an earlier run that sound before them in the same buffer.
struct HandOff {
    std::int64_t samples;
    std::int64_t atMs;
    std::int64_t leading = 0;
};
// The total of the run's samples expected to have been heard by that time, over all the buffers
// handed.
struct Heard {
    std::int64_t atMs;
    std::int64_t samples;
};
struct Case {
    std::string name;
    std::vector<HandOff> handed;
    std::vector<Heard> heard;
};

// Counts are rounded down: 1 ms is 44.1 samples, so 44. In the last case the 1410 leading samples
// take just under 32 ms, so at 32 ms 1411 have sounded and one is the run's; at 40 ms it is 1764
// less 1410, 354.
const std::vector<Case> kCases = {
    {"nothing handed, nothing heard", {}, {{0, 0}, {1000, 0}}},
    {"a buffer is heard as its time goes, never more",
     {{4410, 0}},
     {{0, 0}, {1, 44}, {10, 441}, {99, 4365}, {100, 4410}, {5000, 4410}}},
    {"the clock's start is where the buffer was handed",
     {{4410, 1000}},
     {{999, 0}, {1000, 0}, {1010, 441}, {1100, 4410}}},
    {"buffers handed at once sound one after the other",
     {{4410, 0}, {4410, 0}, {4410, 0}},
     {{100, 4410}, {110, 4851}, {200, 8820}, {250, 11025}, {300, 13230}}},
    {"a short last buffer: its samples, then silence that counts nothing",
     {{4410, 0}, {1000, 100}},
     {{110, 4851}, {150, 5410}, {500, 5410}}},
    {"a late hand-off (SDL starved) starts its buffer when it comes",
     {{4410, 0}, {4410, 150}},
     {{149, 4410}, {160, 4851}, {250, 8820}}},
    {"a buffer of silence between two keeps its time",
     {{4410, 0}, {0, 100}, {4410, 200}},
     {{200, 4410}, {210, 4851}}},
    {"samples of an earlier run first delay the run's own",
     {{3000, 0, 1410}},
     {{20, 0}, {31, 0}, {32, 1}, {40, 354}, {100, 3000}}},
};

TEST(PlayoutTest, SamplesHeardAsTheDevicePlaysItsBuffers) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Playout playout(kBuffer);
        std::int64_t total = 0;
        // Every buffer is handed before the first question, so a time earlier than a later
        // hand-off must still get its own answer.
        for (const HandOff& h : c.handed) {
            playout.handed(h.samples, h.atMs, h.leading);
            total += h.samples;
        }
        // Leading samples are left out of the total, which counts the run's own.
        EXPECT_EQ(playout.handedSamples(), total);
        for (const Heard& h : c.heard) {
            EXPECT_EQ(playout.heardSamples(h.atMs), h.samples) << "at " << h.atMs << " ms";
        }
    }
}

TEST(PlayoutTest, HandingOverLongAfterwardsKeepsWhatWasPlayedAndRestartForgetsIt) {
    Playout playout(kBuffer);
    for (int i = 0; i < 100; ++i) {
        playout.handed(4410, i * 1000);  // each long played out before the next
    }
    EXPECT_EQ(playout.heardSamples(100'000), 441'000);
    // The hundredth buffer was handed at 99,000 ms; 10 ms on, 441 of its samples join the 99 full
    // buffers before it.
    EXPECT_EQ(playout.heardSamples(99'010), 99 * 4410 + 441);
    playout.restart();
    EXPECT_EQ(playout.heardSamples(200'000), 0);
    EXPECT_EQ(playout.handedSamples(), 0);
    playout.handed(4410, 200'000);
    EXPECT_EQ(playout.heardSamples(200'050), 2205);
}

}  // namespace
}  // namespace vantor
