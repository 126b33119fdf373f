// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

constexpr std::int64_t kSecond = kFramesPerSecond;
constexpr std::int64_t kMinute = 60 * kSecond;

// Tracks of 3:00, 2:30 and 4:00: starts 0, 13500, 24750; end 42750 ("09:30:00").
class DrivePlaybackTest : public ::testing::Test {
protected:
    DrivePlaybackTest() { send("open cdaudio alias cd"); }

    std::string send(const std::string& command) { return channel.send(command); }
    std::string tmsf() { return send("status cd position"); }
    // Leaves the format at tmsf whatever it was before, so a test that is working in ms would be
    // switched back by calling this.
    std::string ms() {
        send("set cd time format ms");
        std::string reply = send("status cd position");
        send("set cd time format tmsf");
        return reply;
    }
    static std::string ErrorText(DeviceError error) { return std::string(DeviceErrorText(error)); }

    // Declaration order matters from here down: each member is built from ones above it, and the
    // constructor's "open" needs the channel, the last of them.
    std::shared_ptr<MemoryDisc> sharedDisc = std::make_shared<MemoryDisc>(
        std::vector<std::int64_t>{3 * kMinute, 2 * kMinute + 30 * kSecond, 4 * kMinute});
    MemoryDisc& disc = *sharedDisc;
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{sharedDisc, output};
    MciChannel channel{device};
};

TEST_F(DrivePlaybackTest, PositionWhilePlayingIsWhatHasBeenHeard) {
    EXPECT_EQ(send("seek cd to 3:00"), "");
    EXPECT_EQ(send("play cd"), "");
    EXPECT_EQ(tmsf(), "03:00:00:00");
    clock.advance(1500);  // 112.5 frames, 112 heard
    EXPECT_EQ(tmsf(), "03:00:01:37");
    // 24862 * 1000 / 75 is 331493.3; the fraction is dropped.
    EXPECT_EQ(ms(), "331493");  // frame 24750 + 112 = 24862
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Playing);
}

TEST_F(DrivePlaybackTest, PlayRunsOnAcrossTrackBoundaries) {
    // One second before track 1 ends at 3:00, so two seconds of play end one second into track 2.
    send("seek cd to 1:02:59");
    send("play cd");
    clock.advance(2000);
    EXPECT_EQ(tmsf(), "02:00:01:00");
}

// Pause and stop: the drive keeps its position, and play continues from it.
struct Halt {
    // Becomes part of the test's name, where the space in a command would not be allowed.
    const char* name;
    const char* command;
    Drive::Mode mode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Halt.
void PrintTo(const Halt& halt, std::ostream* os) {
    *os << halt.command;
}

class DriveHaltTest : public DrivePlaybackTest, public ::testing::WithParamInterface<Halt> {};

TEST_P(DriveHaltTest, KeepsPositionAndPlayContinuesFromIt) {
    send("seek cd to 2:00");
    send("play cd");
    clock.advance(2000);
    EXPECT_EQ(send(GetParam().command), "");
    EXPECT_EQ(device.drive().mode(), GetParam().mode);
    // Time spent halted must not count: the position stays at two seconds, not seven.
    clock.advance(5000);
    EXPECT_EQ(tmsf(), "02:00:02:00");
    send("play cd");
    clock.advance(1000);
    EXPECT_EQ(tmsf(), "02:00:03:00");
}

INSTANTIATE_TEST_SUITE_P(, DriveHaltTest,
                         ::testing::Values(Halt{"Pause", "pause cd", Drive::Mode::Paused},
                                           Halt{"Stop", "stop cd", Drive::Mode::Stopped}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrivePlaybackTest, PlayWhilePlayingDoesNotRestartTheRun) {
    send("play cd");
    clock.advance(1000);
    // Were the run restarted here, the position at the end would be one second instead of two.
    send("play cd");
    clock.advance(1000);
    EXPECT_EQ(tmsf(), "01:00:02:00");
}

TEST_F(DrivePlaybackTest, SeekWhilePlayingStopsThere) {
    send("play cd");
    clock.advance(1000);
    EXPECT_EQ(send("seek cd to 2:00"), "");
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    clock.advance(3000);
    EXPECT_EQ(tmsf(), "02:00:00:00");
}

TEST_F(DrivePlaybackTest, FailedSeekWhilePlayingLeavesItPlaying) {
    send("play cd");
    clock.advance(1000);
    // The disc has three tracks, so the seek is refused; the seconds before and after it add up to
    // one unbroken run.
    EXPECT_EQ(send("seek cd to 9:00"), ErrorText(DeviceError::NoSuchTrack));
    clock.advance(1000);
    EXPECT_EQ(tmsf(), "01:00:02:00");
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Playing);
}

TEST_F(DrivePlaybackTest, StopSeekPlayInMsMovesPlaybackInsideTheTrack) {
    send("seek cd to 2:00");
    send("play cd");
    clock.advance(1000);
    send("set cd time format ms");
    send("stop cd");
    // 240000 ms is frame 18000, which is 4500 frames or one minute into track 2; the half second
    // played later adds 37 whole frames.
    EXPECT_EQ(send("seek cd to 240000"), "");
    send("play cd");
    send("set cd time format tmsf");
    clock.advance(500);
    EXPECT_EQ(tmsf(), "02:01:00:37");
}

TEST_F(DrivePlaybackTest, DriveStopsAtTheEndOfTheDisc) {
    // One second before the end, so the five seconds that follow overrun it and the position must
    // hold at frame 42750, or 570000 ms.
    send("seek cd to 3:03:59");
    send("play cd");
    clock.advance(5000);
    EXPECT_EQ(tmsf(), "03:04:00:00");
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    EXPECT_EQ(ms(), "570000");
    // Play at the end answers at once and stays there.
    EXPECT_EQ(send("play cd"), "");
    clock.advance(5000);
    EXPECT_EQ(tmsf(), "03:04:00:00");
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
}

TEST_F(DrivePlaybackTest, CloseAndReopenDoNotStopTheDrive) {
    send("play cd");
    clock.advance(1000);
    EXPECT_EQ(send("close cd"), "");
    EXPECT_EQ(send("status cd position"), ErrorText(DeviceError::AliasNotOpen));
    // This second passes with the alias closed and is still counted in the position after
    // reopening.
    clock.advance(1000);
    EXPECT_EQ(send("open cdaudio alias cd"), "");
    EXPECT_EQ(tmsf(), "01:00:02:00");
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Playing);
}

// The disc scan's pattern: probing every track in tmsf and reading starts in ms.
TEST_F(DrivePlaybackTest, ProbingTracksGivesTheirStartsAndTheEnd) {
    std::vector<std::string> starts;
    // Track 4 does not exist: its seek gives a non-empty reply, and the disc's length is taken as
    // the last entry. The format must be back at tmsf before each seek, as "2:00" is meant as a
    // track there.
    for (int t = 1; t <= 4; ++t) {
        const std::string reply = send("seek cd to " + std::to_string(t) + ":00");
        send("set cd time format ms");
        starts.push_back(send(reply.empty() ? "status cd position" : "status cd length"));
        send("set cd time format tmsf");
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "180000", "330000", "570000"}));
}

}  // namespace
}  // namespace vantor
