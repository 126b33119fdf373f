// SDL's device is open only while a run sounds, opened once the run's first frames are read so
// its first buffer is sound, and closed at a stop. Through SDL's dummy driver (which takes
// buffers as a sound card would) and its disk driver (which writes them, recorded here).
// Nothing here waits for time to pass, only for the output's and the fakes' own signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "fakes/BlockingDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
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

}  // namespace
}  // namespace vantor
