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
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

constexpr std::int64_t kSamplesPerFrame = 588;

// The places in the pattern (frame * 588 + index) of the samples recorded, silence left out,
// cut into runs of consecutive places.
struct PlaceRun {
    std::int64_t first;
    std::int64_t end;
};
std::vector<PlaceRun> RunsHeard(const std::vector<char>& raw) {
    std::vector<PlaceRun> runs;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        const auto u = [&](std::size_t k) { return static_cast<unsigned char>(raw[i + k]); };
        const int left = u(0) | (u(1) << 8);
        const int right = u(2) | (u(3) << 8);
        if (left == 0 && right == 0)
            continue;
        const std::int64_t place = std::int64_t{left} * kSamplesPerFrame + (right - 1025);
        if (runs.empty() || place != runs.back().end)
            runs.push_back({place, place + 1});
        else
            ++runs.back().end;
    }
    return runs;
}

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

// The server ends the stream, or goes away, while a run sounds: the run goes on in silence at
// the clock's pace from where and when the server last had it (never back to the run's start),
// said once, and a later play still counts.
TEST(PulseAudioOutputTest, WhenTheSoundEndsTheRunGoesOnSilentlyByTheClock) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    TempFolder folder;
    folder.write("disc.bin", discfiles::PatternFrames(1, 20 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    SteadyClock clock;
    using Ending = void (*)(std::unique_ptr<PrivatePulseServer>&);
    const struct {
        const char* what;
        Ending end;
    } cases[] = {
        {"the server ends the stream (its sink goes)",
         [](std::unique_ptr<PrivatePulseServer>& server) {
             const auto [ok, said] = server->pactl("unload-module module-null-sink");
             ASSERT_TRUE(ok) << said;
         }},
        {"the server goes away",
         [](std::unique_ptr<PrivatePulseServer>& server) { server.reset(); }},
    };
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto server = std::make_unique<PrivatePulseServer>();
        ASSERT_TRUE(server->ready()) << server->log();
        ::setenv("PULSE_SERVER", server->address().c_str(), 1);
        std::string error;
        auto output = PulseAudioOutput::Open(clock, error);
        ASSERT_NE(output, nullptr) << error;

        output->play(disc, 0, 20 * kFramesPerSecond);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        const std::int64_t before = output->framesHeard();
        const auto beforeAt = std::chrono::steady_clock::now();
        EXPECT_GT(before, 0);
        // Half a second more of sound nobody asks the position of, then the sound ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        c.end(server);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::int64_t gone = output->framesHeard();
        const auto sinceBefore = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - beforeAt)
                                     .count();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::int64_t later = output->framesHeard();
        output->stop();
        output->play(disc, 0, 20 * kFramesPerSecond);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::int64_t again = output->framesHeard();
        output->stop();

        EXPECT_GE(gone, before) << "the position went back";
        // What sounded before the end counts: about 800 ms since `before`, not the 300 ms since
        // the end (250 ms of slack for a slow server).
        EXPECT_GT(gone - before, (sinceBefore - 250) * kFramesPerSecond / 1000)
            << "the time before the sound ended was lost; " << sinceBefore << " ms passed";
        EXPECT_LE(gone - before, (sinceBefore + 50) * kFramesPerSecond / 1000)
            << "ahead of the clock";
        EXPECT_GT(later, gone) << "the run stood still without its sound";
        EXPECT_GT(again, 0) << "a later play never advances";
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("playing silently"), std::string::npos) << said;
    EXPECT_EQ(said.find("cd-vantor:"), said.rfind("cd-vantor:")) << said;
}

}  // namespace
}  // namespace vantor
