// SPDX-License-Identifier: GPL-3.0-or-later
// Our PulseAudio output against a private server with a null sink, whose monitor is recorded:
// a stream only while a run sounds, the run heard from its first frame, a stop silent at once
// but for what the sink had already mixed, and the position at the stop where a later run
// goes on with nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

constexpr std::int64_t kSamplesPerFrame = kPatternSamplesPerFrame;

// Playing streams at the server.
std::size_t StreamsAt(const PrivatePulseServer& server) {
    const auto [ok, list] = server.pactl("list short sink-inputs");
    EXPECT_TRUE(ok) << list;
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
}

// Waits (at most 10 s) until the server has `count` playing streams.
bool AwaitStreams(const PrivatePulseServer& server, std::size_t count) {
    for (int i = 0; i < 200; ++i) {
        if (StreamsAt(server) == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The null sink's monitor misses the sink's first milliseconds (1 to 3.5 ms here) when the sink
// starts from idle: within a frame.
constexpr std::int64_t kWithinAFrame = kSamplesPerFrame;
// Heard after a stop: what the sink had mixed ahead of what it had played (measured 4 to 9 ms
// here), past a position that counts whole frames (up to a frame less than the sample playing):
// within two frames, 27 ms. A play from that position repeats it.
constexpr std::int64_t kAfterStop = 2 * kSamplesPerFrame;

TEST(PulseAudioOutputTest, AStreamOnlyWhileARunSoundsAndTwoRunsHeardEndToEnd) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl parec").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);

    TempFolder folder;
    folder.write("disc.bin", discfiles::PatternFrames(1, 20 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    SteadyClock clock;
    std::string error;
    auto output = PulseAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_FALSE(output->streamOpen());
    EXPECT_EQ(StreamsAt(server), 0u) << "a stream before anything plays";

    MonitorRecording recording(server.address(), folder.path("heard.raw"));
    ASSERT_TRUE(recording.awaitLive()) << "parec does not record";
    const std::int64_t first = 150;
    output->play(disc, first, 20 * kFramesPerSecond);
    EXPECT_TRUE(output->streamOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(StreamsAt(server), 1u);
    output->stop();
    const std::int64_t stoppedAt = first + output->framesHeard();
    EXPECT_FALSE(output->streamOpen());
    EXPECT_TRUE(AwaitStreams(server, 0)) << "the stream outlived the stop";
    EXPECT_GT(stoppedAt - first, kFramesPerSecond / 2) << "too little was heard to tell";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    output->play(disc, stoppedAt, 20 * kFramesPerSecond);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    output->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    recording.stop();

    // The pattern from the first run's first frame to the second's end, in order: heard after
    // the first stop only what the sink had mixed, and from there again by the second run.
    const auto runs = RunsHeard(recording.bytes());
    ASSERT_GE(runs.size(), 1u);
    ASSERT_LE(runs.size(), 2u);
    const std::int64_t stopSample = stoppedAt * kSamplesPerFrame;
    EXPECT_GE(runs[0].first, first * kSamplesPerFrame);
    EXPECT_LT(runs[0].first, first * kSamplesPerFrame + kWithinAFrame) << "the start was lost";
    if (runs.size() == 2) {
        EXPECT_GE(runs[0].end, stopSample) << "the position counted what was not heard";
        EXPECT_LE(runs[0].end, stopSample + kAfterStop) << "heard long after the stop";
        EXPECT_GE(runs[1].first, stopSample);
        EXPECT_LT(runs[1].first, stopSample + kWithinAFrame) << "lost at the stop";
    }
    EXPECT_GT(runs.back().end, stopSample + kFramesPerSecond / 2 * kSamplesPerFrame);
}

// The volume set is the stream's at the server, as its own tools list it, for the stream playing
// and for the next run's.
TEST(PulseAudioOutputTest, TheVolumeIsTheStreamsAtTheServer) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    TempFolder folder;
    folder.write("disc.bin", discfiles::PatternFrames(1, 20 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    SteadyClock clock;
    std::string error;
    auto output = PulseAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;
    const auto volumeListed = [&](const char* percent) {
        for (int i = 0; i < 100; ++i) {
            const auto [ok, list] = server.pactl("list sink-inputs");
            if (ok && list.find(std::string(" ") + percent + " /") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };

    output->play(disc, 0, 20 * kFramesPerSecond);
    ASSERT_TRUE(AwaitStreams(server, 1));
    EXPECT_TRUE(volumeListed("100%")) << server.pactl("list sink-inputs").second;
    output->setVolume(0.5);
    EXPECT_EQ(output->volume(), 0.5);
    EXPECT_TRUE(volumeListed("50%")) << server.pactl("list sink-inputs").second;
    output->stop();
    ASSERT_TRUE(AwaitStreams(server, 0));

    output->play(disc, 0, 20 * kFramesPerSecond);
    ASSERT_TRUE(AwaitStreams(server, 1));
    EXPECT_TRUE(volumeListed("50%"))
        << "the next run's stream: " << server.pactl("list sink-inputs").second;
    output->stop();
}

}  // namespace
}  // namespace vantor
