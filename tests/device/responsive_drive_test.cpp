// SPDX-License-Identifier: GPL-3.0-or-later
// The device answers at once however slow the disc, and a disc whose reads fail stops it the
// way a disc taken out does. Sound goes through SDL's dummy driver, whose callback takes frames
// as a sound card would; nothing here waits for time, only for the fakes' own signals.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "fakes/BlockingDisc.h"
#include "fakes/FakeCdio.h"

namespace vantor {
namespace {

constexpr auto kGenerous = std::chrono::seconds(10);  // only a hang ever takes this long

class ResponsiveDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        output_ = SdlAudioOutput::Open(clock_, error);
        ASSERT_NE(output_, nullptr) << error;
    }

    void use(std::shared_ptr<DiscSource> disc) {
        device_ = std::make_unique<StandInDevice>(std::move(disc), *output_);
        channel_ = std::make_unique<MciChannel>(*device_);
        send("open cdaudio alias cd");
        send("set cd time format tmsf");
    }
    std::string send(const std::string& command) { return channel_->send(command); }
    Drive::Mode mode() { return device_->drive().mode(); }

    SteadyClock clock_;
    std::unique_ptr<SdlAudioOutput> output_;
    std::unique_ptr<StandInDevice> device_;
    std::unique_ptr<MciChannel> channel_;
};

// A read that never returns (until the test lets it): every command comes back while it is held.
TEST_F(ResponsiveDriveTest, StopSeekAndDiscChangeReturnWhileAReadIsBlocked) {
    auto disc = std::make_shared<BlockingDisc>(1500);
    use(disc);
    disc->hold();
    ASSERT_EQ(send("play cd"), "");
    disc->awaitReadsStarted(1);

    EXPECT_EQ(send("stop cd"), "");
    EXPECT_EQ(mode(), Drive::Mode::Stopped);
    EXPECT_EQ(send("status cd position"), "01:00:00:00");
    ASSERT_EQ(send("play cd"), "");  // the new run waits its turn at the disc
    EXPECT_EQ(send("pause cd"), "");
    EXPECT_EQ(send("seek cd to 1:00:02"), "");
    EXPECT_EQ(send("status cd position"), "01:00:02:00");
    ASSERT_EQ(send("play cd"), "");
    disc->insert(900, 2);
    EXPECT_EQ(send("status cd length")[0], 'T');  // the change, until the window answers it
    EXPECT_EQ(mode(), Drive::Mode::Stopped);
    EXPECT_EQ(send("stop cd"), "");
    EXPECT_EQ(send("status cd length"), "00:12:00");
    EXPECT_EQ(send("status cd position"), "01:00:00:00");

    EXPECT_TRUE(disc->readInProgress());
    EXPECT_EQ(disc->readsFinished(), 0) << "the first read was still held all along";
    EXPECT_GE(output_->readAhead().workersRunning(), 1u);
    disc->release();
    EXPECT_TRUE(output_->readAhead().awaitWorkersEnded(kGenerous));
    EXPECT_EQ(disc->overlaps(), 0);
}

// The drive stops on its own when the disc cannot be read any more, and says so at the next
// "status cd length" as when a disc is taken out: the window's monitor sees another reply than
// the disc's length and scans again, never showing "Playing" in silence.
TEST_F(ResponsiveDriveTest, ADiscWhoseReadsFailIsADiscGoneToTheWindow) {
    FakeCdio fake;
    fake.state->toc = AudioToc({0, 500}, 1500);
    auto disc = fake.open();
    use(disc);
    ASSERT_EQ(send("status cd length"), "00:20:00");
    // Sector 200 fails, once the test has seen the drive playing: until then its read is held.
    fake.state->failFrom = 200;
    fake.state->holdAt = 200;
    ASSERT_EQ(send("seek cd to 1:00:02"), "");
    ASSERT_EQ(send("play cd"), "");
    fake.state->awaitHolding();
    EXPECT_EQ(mode(), Drive::Mode::Playing);
    fake.state->release();
    // The run ends at the read that failed: nothing after it is read, or heard.
    fake.state->awaitFailures(1);
    ASSERT_TRUE(output_->readAhead().awaitWorkersEnded(kGenerous));
    {
        std::lock_guard lock(fake.state->mutex);
        EXPECT_EQ(fake.state->failures, 1);
    }

    const std::string reply = send("status cd length");
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply[0], 'T') << reply;
    EXPECT_EQ(mode(), Drive::Mode::Stopped);
    EXPECT_EQ(disc->problem(), "the disc in the CD drive /dev/fake cannot be read");
    // Once the window has answered the change, the reason is its reply, as its tooltip shows.
    EXPECT_EQ(send("stop cd"), "");
    EXPECT_EQ(send("status cd length"),
              "There is no readable audio disc in the drive: the disc in the CD drive /dev/fake "
              "cannot be read");
    // The disc reads the fake's clock: nothing may look at it once the fake is gone.
    channel_.reset();
    device_.reset();
    output_.reset();
    EXPECT_EQ(disc.use_count(), 1);
}

}  // namespace
}  // namespace vantor
