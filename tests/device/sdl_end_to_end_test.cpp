// SPDX-License-Identifier: GPL-3.0-or-later
// Sound end to end: the stand-in device playing a disc image through SDL's disk driver, which
// writes every byte handed to it to a file, in real time (silence while paused).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/CdioDisc.h"
#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;

std::string ThreeTrackSheet(const char* bin, int secondTrack, int thirdTrack) {
    auto at = [](int frame) { return MsfText(frame); };
    return std::string("FILE \"") + bin + "\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n" +
           "  TRACK 02 AUDIO\n    INDEX 01 " + at(secondTrack) +
           "\n  TRACK 03 AUDIO\n    INDEX 01 " + at(thirdTrack) + "\n";
}

class SdlEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("a.bin", PatternFrames(1, 1500));
        folder_.write("disc.cue", ThreeTrackSheet("a.bin", 500, 1000));
        disc_ = std::make_shared<ImageDisc>(folder_.path("disc.cue"));
        std::string error;
        output_ = SdlAudioOutput::Open(clock_, error);
        ASSERT_NE(output_, nullptr) << error;
        device_ = std::make_unique<StandInDevice>(disc_, *output_);
        channel_ = std::make_unique<MciChannel>(*device_);
        send("open cdaudio alias cd");
        send("set cd time format tmsf");
    }

    std::string send(const std::string& command) { return channel_->send(command); }

    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // Closes SDL's device and gives what it wrote without the silence.
    std::vector<std::byte> soundHeard() {
        device_.reset();
        output_.reset();
        return recorder_.sound();
    }

    std::vector<std::byte> discFrames(std::int64_t first, std::int64_t count) {
        std::vector<std::byte> bytes(static_cast<std::size_t>(count) * kBytesPerFrame);
        EXPECT_TRUE(disc_->read(first, static_cast<std::size_t>(count), bytes.data()));
        return bytes;
    }

    TempFolder folder_;
    discfiles::DiskAudioRecorder recorder_{folder_.path("sound.raw")};
    SteadyClock clock_;
    std::shared_ptr<ImageDisc> disc_;
    std::unique_ptr<SdlAudioOutput> output_;
    std::unique_ptr<StandInDevice> device_;
    std::unique_ptr<MciChannel> channel_;
};

TEST_F(SdlEndToEndTest, PausedPlaybackSoundsTheDiscFromTheFrameSoughtWithNothingLostOrRepeated) {
    ASSERT_EQ(send("seek cd to 2"), "");
    ASSERT_EQ(send("play cd"), "");
    Wait(400);
    ASSERT_EQ(send("pause cd"), "");
    const std::int64_t pausedAt = device_->drive().position().value();
    Wait(200);
    EXPECT_EQ(device_->drive().position().value(), pausedAt);
    ASSERT_EQ(send("play cd"), "");
    Wait(400);
    ASSERT_EQ(send("stop cd"), "");
    const std::int64_t stoppedAt = device_->drive().position().value();

    // Enough sound on both sides of the pause that the comparison means something.
    EXPECT_GT(pausedAt - 500, 10);
    EXPECT_GT(stoppedAt - pausedAt, 10);
    const auto expected = discFrames(500, stoppedAt - 500);
    const auto heard = soundHeard();
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected);
}

TEST_F(SdlEndToEndTest, SoundLeavesInterruptAndTerminateToTheProcess) {
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

TEST_F(SdlEndToEndTest, PlaybackKeepsRealTime) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(send("play cd"), "");
    Wait(300);
    const std::int64_t heard = device_->drive().position().value();
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_GT(heard, 0);
    // Never ahead of the clock by more than the buffers SDL may take at once when it starts.
    EXPECT_LE(heard,
              elapsedMs * kFramesPerSecond / 1000 + 2 * SdlAudioOutput::kBufferSamples / 588 + 1);
}

TEST_F(SdlEndToEndTest, PlayingToTheEndSoundsEveryFrameAndStopsThere) {
    ASSERT_EQ(send("set cd time format ms"), "");
    ASSERT_EQ(send("seek cd to 19600"), "");  // frame 1470: 30 frames before the end
    ASSERT_EQ(send("play cd"), "");
    for (int i = 0; i < 40 && device_->drive().mode() == Drive::Mode::Playing; ++i) {
        Wait(50);
    }
    ASSERT_EQ(device_->drive().mode(), Drive::Mode::Stopped);
    EXPECT_EQ(send("status cd position"), "20000");
    const auto expected = discFrames(1470, 30);
    EXPECT_TRUE(soundHeard() == expected);
}

TEST_F(SdlEndToEndTest, DiscSwappedUnderAPlayingDeviceThenRemoved) {
    ASSERT_EQ(send("status cd length"), "00:20:00");
    ASSERT_EQ(send("play cd"), "");
    Wait(150);

    folder_.write("b.bin", PatternFrames(2, 900));
    folder_.replace("disc.cue", ThreeTrackSheet("b.bin", 300, 600));
    // The drive tells the change, as an empty drive, until the window answers it by stopping.
    EXPECT_EQ(send("status cd length")[0], 'T');
    EXPECT_EQ(device_->drive().mode(), Drive::Mode::Stopped);
    EXPECT_EQ(send("stop cd"), "");
    EXPECT_EQ(send("status cd length"), "00:12:00");
    EXPECT_EQ(send("status cd position"), "01:00:00:00");
    ASSERT_EQ(send("play cd"), "");
    Wait(150);

    std::filesystem::remove(folder_.path("disc.cue"));
    const std::string reply = send("status cd length");
    ASSERT_FALSE(reply.empty());
    EXPECT_TRUE(reply[0] == 'T' || reply[0] == 'M') << reply;
    EXPECT_NE(send("play cd"), "");
}

// What SDL's disk driver wrote while the device played `disc` from its start to its end, without
// the silence.
std::vector<std::byte> SoundOfTheWholeDisc(const std::shared_ptr<DiscSource>& disc,
                                           const std::string& soundFile) {
    discfiles::DiskAudioRecorder recorder(soundFile);
    {
        std::string error;
        static const SteadyClock kClock;
        auto output = SdlAudioOutput::Open(kClock, error);
        EXPECT_NE(output, nullptr) << error;
        if (!output) {
            return {};
        }
        StandInDevice device(disc, *output);
        MciChannel channel(device);
        channel.send("open cdaudio alias cd");
        EXPECT_EQ(channel.send("play cd"), "");
        for (int i = 0; i < 200 && device.drive().mode() == Drive::Mode::Playing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    }
    return recorder.sound();
}

// One BIN described three ways: a CUE sheet and a cdrdao TOC (its samples little-endian: SWAP)
// read by our own readers, and a Nero image read through libcdio and cd-paranoia. Each plays
// every sample the BIN holds, in order.
TEST(SdlEndToEndImagesTest, TheSameDiscAsCueTocAndNrgSoundsTheSameSamples) {
    TempFolder folder;
    const std::vector<std::int64_t> tracks{25, 25, 50};
    const auto audio = PatternFrames(1, 100);
    folder.write("a.bin", audio);
    folder.write("disc.cue", ThreeTrackSheet("a.bin", 25, 50));
    folder.write("disc.toc", cdioimages::TocOf("a.bin", tracks));
    folder.write("disc.nrg", cdioimages::NrgOf(audio, tracks));

    const auto cue = SoundOfTheWholeDisc(std::make_shared<ImageDisc>(folder.path("disc.cue")),
                                         folder.path("cue"));
    const auto toc = SoundOfTheWholeDisc(std::make_shared<ImageDisc>(folder.path("disc.toc")),
                                         folder.path("toc"));
    const auto nrg = SoundOfTheWholeDisc(
        std::make_shared<CdioDisc>(folder.path("disc.nrg"), CdioDisc::Kind::Image),
        folder.path("nrg"));
    EXPECT_EQ(cue.size(), audio.size());
    EXPECT_TRUE(cue == audio) << "the CUE sheet";
    EXPECT_TRUE(toc == cue) << "the TOC";
    EXPECT_TRUE(nrg == cue) << "the NRG";
}

}  // namespace
}  // namespace vantor
