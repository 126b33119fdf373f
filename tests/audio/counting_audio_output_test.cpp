// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "audio/CountingAudioOutput.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

// Holds a ten-second disc and an output driven by a manual clock, so each expected count is exact
// arithmetic. The clock is declared before the output, which is built from it.
class CountingAudioOutputTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryDisc> disc =
        std::make_shared<MemoryDisc>(std::vector<std::int64_t>{10 * kFramesPerSecond});
    ManualClock clock;
    CountingAudioOutput output{clock};
};

TEST_F(CountingAudioOutputTest, CountsSeventyFiveFramesPerSecondRoundedDown) {
    EXPECT_EQ(output.framesHeard(), 0);
    clock.advance(1000);
    output.play(disc, 100, 700);
    EXPECT_EQ(output.framesHeard(), 0);
    // 13 ms is 0.975 of a frame, counted as 0; 14 ms is 1.05, counted as 1.
    clock.advance(13);
    EXPECT_EQ(output.framesHeard(), 0);
    clock.advance(1);
    EXPECT_EQ(output.framesHeard(), 1);
    clock.advance(1986);
    EXPECT_EQ(output.framesHeard(), 150);
}

TEST_F(CountingAudioOutputTest, NeverCountsPastTheRun) {
    output.play(disc, 100, 175);
    // A minute would be 4500 frames, but the run from 100 to 175 has 75.
    clock.advance(60000);
    EXPECT_EQ(output.framesHeard(), 75);
}

TEST_F(CountingAudioOutputTest, StopKeepsTheCountAndPlayStartsAfresh) {
    output.play(disc, 0, 750);
    clock.advance(2000);
    output.stop();
    // Time after the stop adds nothing to the 150 frames of the first 2000 ms.
    clock.advance(3000);
    EXPECT_EQ(output.framesHeard(), 150);
    output.play(disc, 150, 750);
    EXPECT_EQ(output.framesHeard(), 0);
    clock.advance(1000);
    EXPECT_EQ(output.framesHeard(), 75);
}

}  // namespace
}  // namespace vantor
