// SPDX-License-Identifier: GPL-3.0-or-later
// End to end and in real time: the player on a disc image sounding through SDL's disk driver,
// with the monitor ticking as the window's timer does, while the image's files change under it.
// What is heard and what the window shows must agree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
#include "fakes/FakeFileWatch.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "player/Vantor.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr std::int64_t kTrackFrames = 10 * kFramesPerSecond;

class ImageChangeWhilePlaying : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("disc.bin", PatternFrames(1, 3 * kTrackFrames));
        folder_.write("disc.cue",
                      "FILE \"disc.bin\" BINARY\n"
                      "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                      "  TRACK 02 AUDIO\n    INDEX 01 00:10:00\n"
                      "  TRACK 03 AUDIO\n    INDEX 01 00:20:00\n");
        disc_ = watch_ ? std::make_shared<ImageDisc>(folder_.path("disc.cue"), messages_,
                                                     std::move(watch_))
                       : std::make_shared<ImageDisc>(folder_.path("disc.cue"), messages_);
        std::string error;
        output_ = SdlAudioOutput::Open(clock_, error);
        ASSERT_NE(output_, nullptr) << error;
        device_ = std::make_unique<StandInDevice>(disc_, *output_);
        channel_ = std::make_unique<MciChannel>(*device_);
        player_ = std::make_unique<Vantor>(*channel_, boxes_, store_);
        player_->FormLoad();
        ASSERT_EQ(player_->state().EntryCount, 3);
        player_->Command4Click();
        ASSERT_TRUE(playing());
    }

    void TearDown() override {
        player_.reset();
        channel_.reset();
        device_.reset();
        output_.reset();
    }

    // The window's timer: `ticks` ticks of the monitor, half a second apart.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            player_->Timer1Tick();
        }
    }

    bool playing() { return device_->drive().mode() == Drive::Mode::Playing; }
    std::int64_t position() { return device_->drive().position().value(); }
    const VantorForm& form() const { return player_->form(); }

    // The sound the file holds is the disc from its start, every sample in its place.
    void expectHeardFromTheStart(const std::vector<std::byte>& heard) {
        const auto disc = PatternFrames(1, 3 * kTrackFrames);
        ASSERT_LE(heard.size(), disc.size());
        EXPECT_TRUE(std::equal(heard.begin(), heard.end(), disc.begin()));
    }

    TempFolder folder_;
    discfiles::DiskAudioRecorder recorder_{folder_.path("sound.raw")};
    std::ostringstream messages_;
    std::unique_ptr<FileWatch> watch_;  // the image's, when not the system's
    std::shared_ptr<ImageDisc> disc_;
    SteadyClock clock_;
    std::unique_ptr<SdlAudioOutput> output_;
    std::unique_ptr<StandInDevice> device_;
    std::unique_ptr<MciChannel> channel_;
    FakeMessageBoxes boxes_;
    MemoryStore store_;
    std::unique_ptr<Vantor> player_;
};

TEST_F(ImageChangeWhilePlaying, TouchingTheBinPlaysOnAndTheWindowShowsPlaying) {
    run(2);
    const std::int64_t before = position();
    const auto bin = folder_.path("disc.bin");
    std::filesystem::last_write_time(
        bin, std::filesystem::last_write_time(bin) + std::chrono::seconds(5));
    run(2);

    EXPECT_TRUE(playing());
    EXPECT_EQ(player_->state().PlayState, 1);
    EXPECT_TRUE(form().Label1.visible);
    EXPECT_FALSE(form().Label6.visible);
    EXPECT_GT(position(), before + kFramesPerSecond / 2);
    EXPECT_THAT(form().Label9.caption, MatchesRegex("0:0[1-3]"));  // about 2 s in
    EXPECT_EQ(disc_->generation(), 0u);

    player_->cdstopClick();
    const std::int64_t stoppedAt = position();
    ASSERT_TRUE(output_->awaitDevice(false, std::chrono::seconds(10)));
    const auto heard = recorder_.sound();
    expectHeardFromTheStart(heard);
    // All of it up to the stop: nothing was cut out when the file was touched.
    EXPECT_GE(heard.size(), static_cast<std::size_t>(stoppedAt) * kBytesPerFrame);
}

TEST_F(ImageChangeWhilePlaying, DeletingTheBinStopsTheSoundAndTheWindowAtTheNextTick) {
    run(2);
    ASSERT_TRUE(playing());
    std::filesystem::remove(folder_.path("disc.bin"));
    run(1);

    EXPECT_FALSE(playing());
    EXPECT_EQ(player_->state().PlayState, 0);
    EXPECT_TRUE(form().Label6.visible);
    EXPECT_FALSE(form().Label1.visible);
    EXPECT_EQ(form().Label9.caption, "");
    EXPECT_THAT(form().noDiscReason, HasSubstr("cannot open 'disc.bin': no such file"));

    // The stop closes the device: once it is closed, nothing more is written, not even silence.
    ASSERT_TRUE(output_->awaitDevice(false, std::chrono::seconds(10)));
    const auto atStop = recorder_.raw();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    player_->Timer1Tick();
    EXPECT_EQ(recorder_.raw().size(), atStop.size());
    const auto later = discfiles::WithoutSilence(atStop);
    EXPECT_GT(later.size(), static_cast<std::size_t>(kFramesPerSecond) * kBytesPerFrame);
    expectHeardFromTheStart(later);
}

// The BIN cut short in place while it plays, where no watch tells of it: the read that comes
// back short ends the sound there, and the next tick shows the disc gone, with the reason in
// the display's tooltip, as a disc taken out.
class ImageCutShortWhilePlaying : public ImageChangeWhilePlaying {
protected:
    ImageCutShortWhilePlaying() { watch_ = std::make_unique<FakeFileWatch>(watchState_); }
    FakeFileWatch::State watchState_;
};

TEST_F(ImageCutShortWhilePlaying, EndsTheSoundAndIsADiscGoneWithTheReason) {
    run(1);
    constexpr std::int64_t kLeft = 5 * kFramesPerSecond;
    folder_.write("disc.bin", PatternFrames(1, kLeft));
    for (int i = 0; i < 16 && playing(); ++i) {
        run(1);
    }

    EXPECT_FALSE(playing());
    EXPECT_EQ(player_->state().PlayState, 0);
    EXPECT_TRUE(form().Label6.visible);
    const std::string why = "\"disc.bin\" ends before the image does (it was cut short)";
    // The reply text quotes as the device's texts do.
    EXPECT_THAT(form().noDiscReason,
                HasSubstr("'disc.bin' ends before the image does (it was cut short)"));
    EXPECT_EQ(messages_.str(), folder_.path("disc.cue") + ": " + why + "\n");
    ASSERT_TRUE(output_->awaitDevice(false, std::chrono::seconds(10)));
    // What was heard is the disc from its start, and nothing past what the file still held.
    const auto heard = recorder_.sound();
    EXPECT_LE(heard.size(), static_cast<std::size_t>(kLeft) * kBytesPerFrame);
    expectHeardFromTheStart(heard);
}

// Another image exactly as long put in place of the BIN (another file, other sound) while it
// plays: whichever handler looks at the drive first, the window is rebuilt at the next tick, the
// sound stops with it, and Play then sounds the new image from its start.
struct FirstLook {
    const char* name;
    void (*run)(Vantor&);
};

void PrintTo(const FirstLook& look, std::ostream* os) {
    *os << look.name;
}

class ImageAsLongPutInPlace : public ImageChangeWhilePlaying,
                              public ::testing::WithParamInterface<FirstLook> {};

TEST_P(ImageAsLongPutInPlace, IsRescannedAtTheNextTickAndPlaysTheNewSound) {
    run(1);
    folder_.replace("disc.bin", PatternFrames(2, 3 * kTrackFrames));
    GetParam().run(*player_);
    run(1);

    EXPECT_FALSE(playing());
    EXPECT_EQ(player_->state().PlayState, 0);
    EXPECT_FALSE(form().Label1.visible);
    EXPECT_EQ(player_->state().DiscId, "00:30:00");
    EXPECT_EQ(player_->state().EntryCount, 3);

    // The old run's device closes on its own thread, sounding the rest of its last frame first.
    ASSERT_TRUE(output_->awaitDevice(false, std::chrono::seconds(10)));
    const auto beforePlay = recorder_.sound();
    player_->Command4Click();
    run(2);
    ASSERT_TRUE(playing());
    EXPECT_EQ(form().Label8.caption, "1");
    const auto heard = recorder_.sound();
    ASSERT_GT(heard.size(), beforePlay.size() + kFramesPerSecond / 2 * kBytesPerFrame);
    // The old run's device was closed before the snapshot: the new image from its start, and
    // nothing of the old one.
    const auto fresh = PatternFrames(2, 3 * kTrackFrames);
    EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(beforePlay.size()),
                           heard.end(), fresh.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    , ImageAsLongPutInPlace,
    ::testing::Values(FirstLook{"TheTick", [](Vantor&) {}},
                      FirstLook{"ATrackButton", [](Vantor& player) { player.Command1Click(2); }},
                      FirstLook{"ATrackButtonThenStop",
                                [](Vantor& player) {
                                    player.Command1Click(2);
                                    player.cdstopClick();
                                }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
