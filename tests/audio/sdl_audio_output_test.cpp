// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's device is open only while a run sounds, opened once the run's first frames are read so
// its first buffer is sound, and closed at a stop. Through SDL's dummy driver (which takes
// buffers as a sound card would) and its disk driver (which writes them, recorded here).
// Nothing here waits for time to pass, only for the output's and the fakes' own signals.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "fakes/BlockingDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

constexpr auto kGenerous = std::chrono::seconds(10);  // only a hang ever takes this long

std::unique_ptr<SdlAudioOutput> Output(const Clock& clock) {
    std::string error;
    auto output = SdlAudioOutput::Open(clock, error);
    EXPECT_NE(output, nullptr) << error;
    return output;
}

void AwaitHanded(const SdlAudioOutput& output, std::int64_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (output.framesHanded() < frames && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(output.framesHanded(), frames);
}

TEST(SdlAudioOutputTest, TheDeviceOpensOnceTheRunsFirstFramesAreReadAndClosesAtTheStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->deviceOpen()) << "opened before anything plays";

    auto disc = std::make_shared<BlockingDisc>(1500);
    disc->hold();
    output->play(disc, 0, 1500);
    disc->awaitReadsStarted(1);
    // The first read is held, so nothing is there to sound: the device waits with it.
    EXPECT_FALSE(output->deviceOpen());
    EXPECT_EQ(output->framesHeard(), 0);
    disc->release();
    ASSERT_TRUE(output->awaitDevice(true, kGenerous));
    AwaitHanded(*output, 1);

    output->stop();
    const std::int64_t heard = output->framesHeard();
    EXPECT_EQ(heard, output->framesHanded()) << "at a stop, every frame handed counts";
    ASSERT_TRUE(output->awaitDevice(false, kGenerous));
    EXPECT_EQ(output->framesHeard(), heard);

    // Paused (a stop to the output) and played on: a device again, and only while it sounds.
    output->play(disc, heard, 1500);
    ASSERT_TRUE(output->awaitDevice(true, kGenerous));
    output->stop();
    ASSERT_TRUE(output->awaitDevice(false, kGenerous));
}

TEST(SdlAudioOutputTest, ARunStoppedBeforeItsFirstFramesNeverOpensTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    auto disc = std::make_shared<BlockingDisc>(1500);
    disc->hold();
    output->play(disc, 0, 1500);
    disc->awaitReadsStarted(1);
    output->stop();
    disc->release();
    ASSERT_TRUE(output->readAhead().awaitWorkersEnded(kGenerous));
    EXPECT_FALSE(output->deviceOpen());
    EXPECT_EQ(output->framesHeard(), 0);
}

// Runs one after another, as a seek while playing makes them: the disk driver's first bytes are
// the run's first sample (no buffer of silence before the sound), each run's sound is its frames
// from its first in order, and what was written matches the frames counted heard at each stop.
TEST(SdlAudioOutputTest, EachRunsFirstBufferIsItsSoundAndAStopCountsWhatWasWritten) {
    TempFolder folder;
    discfiles::DiskAudioRecorder recorder(folder.path("sound.raw"));
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    auto disc = std::make_shared<BlockingDisc>(3000);

    std::vector<std::byte> expected;
    for (const std::int64_t first : {100, 2000, 40}) {
        output->play(disc, first, 3000);
        AwaitHanded(*output, 3 * SdlAudioOutput::kBufferSamples / 588);
        output->stop();
        const std::int64_t heard = output->framesHeard();
        const auto frames = discfiles::PatternFrames(1, first + heard);
        expected.insert(expected.end(),
                        frames.begin() + first * static_cast<std::int64_t>(kBytesPerFrame),
                        frames.end());
    }
    ASSERT_TRUE(output->awaitDevice(false, kGenerous));
    const auto raw = recorder.raw();
    ASSERT_GE(raw.size(), 4u);
    EXPECT_NE(raw[0], std::byte{0}) << "the first buffer began with silence";
    const auto sound = discfiles::WithoutSilence(raw);
    ASSERT_EQ(sound.size(), expected.size());
    const auto mismatch = std::mismatch(sound.begin(), sound.end(), expected.begin());
    EXPECT_TRUE(mismatch.first == sound.end())
        << "from sample " << (mismatch.first - sound.begin()) / 4 << " of " << sound.size() / 4;
}

// The gain SDL's callback applies for the volume, on the samples as they are handed.
TEST(SdlAudioOutputTest, TheVolumesGainScalesEachSample) {
    struct Case {
        float gain;
        std::vector<std::int16_t> in;
        std::vector<std::int16_t> out;
    };
    const Case cases[] = {
        {1.0F, {32767, -32768, 5}, {32767, -32768, 5}},
        {0.5F, {32767, -32768, 5, -5, 0}, {16384, -16384, 3, -3, 0}},
        {0.125F, {1000, -1000, 3}, {125, -125, 0}},
        {0.0F, {32767, -32768, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        std::vector<std::int16_t> samples = c.in;
        SdlAudioOutput::ScaleSamples(reinterpret_cast<std::byte*>(samples.data()),
                                     samples.size() * sizeof(std::int16_t), c.gain);
        EXPECT_EQ(samples, c.out);
    }
}

// The volume reaches the sound written: at 0, a run's samples are all silence, while they are
// handed as before; set back to 1, the sound is the disc's.
TEST(SdlAudioOutputTest, AVolumeOfNoneSilencesTheRunsSamples) {
    TempFolder folder;
    discfiles::DiskAudioRecorder recorder(folder.path("sound.raw"));
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    auto disc = std::make_shared<BlockingDisc>(3000);
    output->setVolume(0.0);
    EXPECT_EQ(output->volume(), 0.0);
    output->play(disc, 100, 3000);
    AwaitHanded(*output, 3 * SdlAudioOutput::kBufferSamples / 588);
    output->stop();
    ASSERT_TRUE(output->awaitDevice(false, kGenerous));
    EXPECT_GT(recorder.raw().size(), 0u);
    EXPECT_TRUE(recorder.sound().empty()) << "heard at volume 0";

    output->setVolume(1.0);
    output->play(disc, 100, 3000);
    AwaitHanded(*output, 3 * SdlAudioOutput::kBufferSamples / 588);
    output->stop();
    ASSERT_TRUE(output->awaitDevice(false, kGenerous));
    EXPECT_FALSE(recorder.sound().empty());
}

// SDL tells of a removed device (a fake of its event here, as SDL queues it): the frames heard
// hold at what was heard, and a new device goes on from there.
TEST(SdlAudioOutputTest, ARemovedDeviceIsReplacedAndTheRunGoesOnFromWhatWasHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    auto disc = std::make_shared<BlockingDisc>(3000);
    output->play(disc, 0, 3000);
    ASSERT_TRUE(output->awaitDevice(true, kGenerous));
    AwaitHanded(*output, 3 * SdlAudioOutput::kBufferSamples / 588);
    const int openedBefore = output->devicesOpened();

    ::testing::internal::CaptureStderr();
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = output->deviceId();
    removed.adevice.iscapture = 0;
    const std::int64_t before = output->framesHeard();
    ASSERT_EQ(SDL_PushEvent(&removed), 1) << SDL_GetError();
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (output->devicesOpened() == openedBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::int64_t after = output->framesHeard();
    AwaitHanded(*output, 1);
    const std::int64_t later = output->framesHeard();
    const Status sounding = output->sounding();
    output->stop();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(output->devicesOpened(), openedBefore + 1) << "no device in the removed one's place";
    EXPECT_GE(after, before) << "went back past what was heard";
    // Heard by the removal, at most a buffer (93 ms, 7 frames) more than was asked before it.
    EXPECT_LE(after, before + 8) << "counted what SDL held and never played";
    EXPECT_GE(later, after);
    EXPECT_TRUE(sounding.ok()) << sounding.reason();
    EXPECT_EQ(said, "cd-vantor: the sound device was removed; waiting for it\n");
}

// Through SDL's own PulseAudio driver, the server killed and started again: nothing heard while
// it is gone, the reason told, and SDL's audio started afresh goes on from there once it is back.
TEST(SdlAudioOutputTest, ThroughSdlsPulseAudioDriverAServerBackIsPlayedOnFromTheHeldFrame) {
    ASSERT_TRUE(vantor::Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    SteadyClock clock;
    auto output = Output(clock);
    ASSERT_NE(output, nullptr);
    auto disc = std::make_shared<BlockingDisc>(75 * 30);
    output->play(disc, 0, 75 * 30);
    ::testing::internal::CaptureStderr();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::int64_t playing = output->framesHeard();
    const int openedBefore = output->devicesOpened();
    server.kill(SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::int64_t held = output->framesHeard();
    const Status gone = output->sounding();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const std::int64_t stillHeld = output->framesHeard();
    server.start();
    const bool back = server.ready();
    std::int64_t after = stillHeld;
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (after <= stillHeld && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        after = output->framesHeard();
    }
    const Status again = output->sounding();
    output->stop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("PULSE_SERVER");

    ASSERT_TRUE(back) << server.log();
    EXPECT_FALSE(gone.ok()) << "the server's end went unnoticed";
    // (SDL's own PulseAudio driver paces itself poorly on this server's null sink, a few
    // buffers a second: how much is heard is not for this test.)
    EXPECT_GT(playing, 0) << said;
    EXPECT_GE(held, playing) << "what was heard before was lost";
    EXPECT_EQ(stillHeld, held) << "counted on with no server";
    EXPECT_GT(output->devicesOpened(), openedBefore) << "no device opened once it was back";
    EXPECT_GT(after, stillHeld) << "never played on";
    EXPECT_TRUE(again.ok()) << again.reason();
    EXPECT_NE(said.find("the sound device was removed"), std::string::npos) << said;
}

}  // namespace
}  // namespace vantor
