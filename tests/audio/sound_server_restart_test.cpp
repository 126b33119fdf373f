// SPDX-License-Identifier: GPL-3.0-or-later
// Our PulseAudio output while its server goes and comes back, moves the stream or loses the sink,
// against a private PulseAudio and a private PipeWire with pipewire-pulse: the position holds
// while nothing is heard, and the run goes on from there, nothing lost or repeated, read off a
// recording of a fixture whose samples tell their place.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/PulseAudioOutput.h"
#include "audio/SteadyClock.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/MonitorRecording.h"
#include "fakes/PatternHeard.h"
#include "fakes/PrivatePipeWireServer.h"
#include "fakes/PrivatePulseServer.h"
#include "fakes/SoundServers.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::int64_t kSamplesPerSecond = 44100;
constexpr std::int64_t kTenthOfASecond = kSamplesPerSecond / 10;

std::int64_t MsSince(Clock::time_point then) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - then).count();
}

std::shared_ptr<ImageDisc> PatternDisc(TempFolder& folder, int seconds) {
    folder.write("disc.bin", discfiles::PatternFrames(1, seconds * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    return std::make_shared<ImageDisc>(folder.path("disc.cue"));
}

// Whether `value` is within `tolerance` of `expected`, saying by how much when not.
::testing::AssertionResult Within(std::int64_t value, std::int64_t expected,
                                  std::int64_t tolerance) {
    if (value >= expected - tolerance && value <= expected + tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " is " << value - expected << " off "
                                         << expected << " (at most " << tolerance << ")";
}

std::string Described(const std::vector<PlaceRun>& runs) {
    std::string text;
    for (const PlaceRun& run : runs)
        text += " [" + std::to_string(run.first) + ", " + std::to_string(run.end) + ")";
    return text;
}

class SoundServerTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override {
        if (!Output(std::string("command -v ") + GetParam().needed).first)
            GTEST_FAIL() << GetParam().needed << " are needed (tools/setup installs them)";
        server_ = GetParam().make();
        ASSERT_TRUE(server_->ready()) << server_->log();
        ::setenv("PULSE_SERVER", server_->address().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("PULSE_SERVER"); }

    std::unique_ptr<SoundServer> server_;
    TempFolder folder_;
    SteadyClock clock_;
};

// Killed 3 s into an 8 s run and started again 2 s later: the position stands still while the
// server is gone, sound is heard again within a second of the server accepting connections,
// and the recording hears the run go on from where it stopped, the whole run heard once.
TEST_P(SoundServerTest, KilledAndStartedAgainTheRunGoesOnFromWhereItStopped) {
    const auto disc = PatternDisc(folder_, 8);
    std::string error;
    auto output = PulseAudioOutput::Open(clock_, error);
    ASSERT_NE(output, nullptr) << error;
    ASSERT_TRUE(server_->record(folder_.path("before.raw"))) << "the recorder does not record";

    ::testing::internal::CaptureStderr();
    output->play(disc, 0, 8 * kFramesPerSecond);
    std::this_thread::sleep_for(milliseconds(3000));
    EXPECT_TRUE(output->sounding().ok());
    server_->kill();
    std::this_thread::sleep_for(milliseconds(200));
    const std::int64_t heldAt = output->framesHeard();
    const Status gone = output->sounding();
    std::this_thread::sleep_for(milliseconds(1800));
    const std::int64_t stillAt = output->framesHeard();
    const int triesWhileGone = output->tries();

    const bool cameBack = server_->comeBack(folder_.path("after.raw"));
    const auto back = Clock::now();
    std::int64_t soundAfterMs = -1;
    while (MsSince(back) < 3000) {
        if (output->framesHeard() > stillAt) {
            soundAfterMs = MsSince(back);
            break;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    std::this_thread::sleep_for(milliseconds(6000));
    const std::int64_t endHeard = output->framesHeard();
    output->stop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::vector<PlaceRun> runs;
    for (const auto& piece : server_->recorded()) {
        for (const PlaceRun& run : Joined(RunsHeard(piece), kSamplesPerSecond / 20))
            runs.push_back(run);
    }

    ASSERT_TRUE(cameBack) << server_->log();
    ASSERT_FALSE(gone.ok()) << "the output did not see its server go";
    EXPECT_EQ(gone.reason(), "The sound server went away; waiting for it.");
    EXPECT_EQ(said.find("cd-vantor: the sound server went away; waiting for it"), 0u) << said;
    EXPECT_EQ(said.find("cd-vantor:"), said.rfind("cd-vantor:")) << said;
    EXPECT_EQ(stillAt, heldAt) << "the position ran on while nothing was heard";
    EXPECT_TRUE(Within(heldAt, 3 * kFramesPerSecond, kFramesPerSecond / 2))
        << "held far from the kill";
    // One try every half second, and one for each change at the socket: no more.
    EXPECT_LE(triesWhileGone, 6);
    EXPECT_GE(soundAfterMs, 0) << "no sound within 3 s of the server's return";
    EXPECT_LT(soundAfterMs, 1000);
    EXPECT_EQ(endHeard, 8 * kFramesPerSecond) << "the run did not reach its end";

    // Heard: the run's start, where it stopped, and from there (within a tenth of a second)
    // to its end; nothing else.
    ASSERT_EQ(runs.size(), 2u) << Described(runs);
    const std::int64_t held = heldAt * kPatternSamplesPerFrame;
    EXPECT_LT(runs[0].first, kPatternSamplesPerFrame) << "the start was lost";
    EXPECT_TRUE(Within(runs[0].end, held, kTenthOfASecond)) << "held far from what was heard";
    EXPECT_TRUE(Within(runs[1].first, held, kTenthOfASecond))
        << "went on far from the held position";
    EXPECT_TRUE(Within(runs[1].first, runs[0].end, kTenthOfASecond)) << Described(runs);
    // (PipeWire's sink may end the last stream a few milliseconds short.)
    EXPECT_GE(runs[1].end, 8 * kSamplesPerSecond - kPatternSamplesPerFrame) << "the end was lost";
    const std::int64_t heard = (runs[0].end - runs[0].first) + (runs[1].end - runs[1].first);
    EXPECT_TRUE(Within(heard, 8 * kSamplesPerSecond, kTenthOfASecond));
    std::printf(
        "%s: held at %.3f s, stopped at %.3f s and went on at %.3f s of the run; heard "
        "%.3f s of 8; sound %lld ms after the server accepted again; %d tries while "
        "gone\n",
        GetParam().name, static_cast<double>(heldAt) / kFramesPerSecond,
        static_cast<double>(runs[0].end) / kSamplesPerSecond,
        static_cast<double>(runs[1].first) / kSamplesPerSecond,
        static_cast<double>(heard) / kSamplesPerSecond, static_cast<long long>(soundAfterMs),
        triesWhileGone);
}

// The stream moved to another sink by the user, and that sink then removed, the server moving
// the stream back: the run goes on each time with the position where the sound is, and all the
// silence the two moves make together is short.
TEST_P(SoundServerTest, MovedAndRemovedSinksGoOnWithAShortGap) {
    const auto disc = PatternDisc(folder_, 20);
    std::string error;
    auto output = PulseAudioOutput::Open(clock_, error);
    ASSERT_NE(output, nullptr) << error;
    const auto [loaded, other] = server_->pactl("load-module module-null-sink sink_name=other");
    ASSERT_TRUE(loaded) << other;
    ASSERT_TRUE(server_->record(folder_.path("null.raw")));

    output->play(disc, 0, 20 * kFramesPerSecond);
    std::this_thread::sleep_for(milliseconds(1500));
    const auto [listed, inputs] = server_->pactl("list short sink-inputs");
    ASSERT_TRUE(listed && !inputs.empty()) << inputs;
    const std::string stream = inputs.substr(0, inputs.find_first_of("\t "));
    const auto [moved, movedSaid] = server_->pactl("move-sink-input " + stream + " other");
    std::this_thread::sleep_for(milliseconds(1500));
    const auto [removed, removedSaid] = server_->pactl("unload-module " + other);
    std::this_thread::sleep_for(milliseconds(1500));
    const Status sounding = output->sounding();
    const std::int64_t heard = output->framesHeard();
    output->stop();
    std::vector<PlaceRun> runs;
    for (const auto& piece : server_->recorded()) {
        for (const PlaceRun& run : Joined(RunsHeard(piece), kSamplesPerSecond / 20))
            runs.push_back(run);
    }

    EXPECT_TRUE(moved) << movedSaid;
    EXPECT_TRUE(removed) << removedSaid;
    EXPECT_TRUE(sounding.ok()) << sounding.reason();
    // On the null sink: up to the move, then from the sink's removal to the stop.
    ASSERT_EQ(runs.size(), 2u) << Described(runs);
    const std::int64_t away = runs[1].at - (runs[0].at + (runs[0].end - runs[0].first));
    const std::int64_t playedAway = runs[1].first - runs[0].end;
    EXPECT_GT(playedAway, kSamplesPerSecond) << "nothing was played on the other sink";
    EXPECT_TRUE(Within(away - playedAway, 0, 2 * kSamplesPerSecond / 10))
        << "the silence of the two moves; or sound lost or repeated";
    EXPECT_TRUE(Within(heard * kPatternSamplesPerFrame, runs[1].end, kSamplesPerSecond / 20))
        << "the position strayed from the sound";
    std::printf(
        "%s: the two moves' silence together %.3f s; position at the stop %.3f s off the "
        "last sample heard\n",
        GetParam().name, static_cast<double>(away - playedAway) / kSamplesPerSecond,
        static_cast<double>(heard * kPatternSamplesPerFrame - runs[1].end) / kSamplesPerSecond);
}

// The server ends the stream, its sink gone with none to move it to: the position holds, and
// the run goes on from there on a new stream once there is a sink again.
TEST(SoundServerEndedStreamTest, GoesOnFromWhereItStoppedOnANewStream) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    TempFolder folder;
    const auto disc = PatternDisc(folder, 20);
    SteadyClock clock;
    std::string error;
    auto output = PulseAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;

    ::testing::internal::CaptureStderr();
    output->play(disc, 0, 20 * kFramesPerSecond);
    std::this_thread::sleep_for(milliseconds(1000));
    const auto [unloaded, why] = server.pactl("unload-module module-null-sink");
    std::this_thread::sleep_for(milliseconds(100));
    const Status ended = output->sounding();
    const std::int64_t heldAt = output->framesHeard();
    std::this_thread::sleep_for(milliseconds(1200));
    const std::int64_t stillAt = output->framesHeard();
    const auto [loaded, loadSaid] = server.pactl("load-module module-null-sink");
    std::int64_t after = stillAt;
    for (int i = 0; i < 200 && after <= stillAt; ++i) {
        std::this_thread::sleep_for(milliseconds(10));
        after = output->framesHeard();
    }
    const Status again = output->sounding();
    output->stop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::unsetenv("PULSE_SERVER");

    ASSERT_TRUE(unloaded && loaded) << why << loadSaid;
    ASSERT_FALSE(ended.ok());
    EXPECT_EQ(ended.reason(), "The sound server ended the stream; waiting for it.");
    EXPECT_EQ(said.find("cd-vantor: the sound server ended the stream; waiting for it"), 0u)
        << said;
    EXPECT_TRUE(Within(heldAt, kFramesPerSecond, kFramesPerSecond / 4));
    EXPECT_EQ(stillAt, heldAt) << "the position ran on with no sink";
    EXPECT_GT(after, stillAt) << "never went on";
    EXPECT_TRUE(again.ok()) << again.reason();
}

// Paused (a stop to the output) while the server is gone: nothing is tried until the run plays
// again, and that play tries at once, sounding from where it was paused.
TEST_P(SoundServerTest, PausedWhileGoneTriesNothingAndResumeTriesAtOnce) {
    const auto disc = PatternDisc(folder_, 20);
    std::string error;
    auto output = PulseAudioOutput::Open(clock_, error);
    ASSERT_NE(output, nullptr) << error;
    ::testing::internal::CaptureStderr();
    output->play(disc, 0, 20 * kFramesPerSecond);
    std::this_thread::sleep_for(milliseconds(1000));
    server_->kill();
    std::this_thread::sleep_for(milliseconds(200));
    output->stop();
    const std::int64_t pausedAt = output->framesHeard();
    const int triesAtPause = output->tries();
    const bool cameBack = server_->comeBack(folder_.path("after.raw"));
    std::this_thread::sleep_for(milliseconds(1200));
    const int triesWhilePaused = output->tries() - triesAtPause;
    const Status whilePaused = output->sounding();

    output->play(disc, pausedAt, 20 * kFramesPerSecond);
    const auto resumed = Clock::now();
    std::int64_t soundAfterMs = -1;
    while (MsSince(resumed) < 3000) {
        if (output->framesHeard() > 0) {
            soundAfterMs = MsSince(resumed);
            break;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    output->stop();
    ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(cameBack) << server_->log();
    EXPECT_TRUE(Within(pausedAt, kFramesPerSecond, kFramesPerSecond / 4));
    EXPECT_EQ(triesWhilePaused, 0) << "tried while paused";
    EXPECT_TRUE(whilePaused.ok()) << "a reason while nothing plays";
    EXPECT_GE(soundAfterMs, 0) << "the play did not reach the server";
    EXPECT_LT(soundAfterMs, 500) << "the play waited for a later try";
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerTest, ::testing::ValuesIn(kSoundServerKinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace vantor
