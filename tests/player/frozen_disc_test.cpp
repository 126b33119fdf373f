// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers on a disc whose read does not return (a scratch re-read for ever, a drive
// that hangs): every one of them comes back, the read still held. Sound goes through SDL's dummy
// driver; nothing waits for time, only for the fake's own signals.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "fakes/BlockingDisc.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "player/Vantor.h"

namespace vantor {
namespace {

constexpr auto kGenerous = std::chrono::seconds(10);  // only a hang ever takes this long

TEST(FrozenDisc, EveryHandlerAnswersWhileTheDiscsReadNeverReturns) {
    std::string error;
    SteadyClock clock;
    auto output = SdlAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;
    auto disc = std::make_shared<BlockingDisc>(20 * kFramesPerSecond);
    StandInDevice device(disc, *output);
    MciChannel channel(device);
    FakeMessageBoxes boxes;
    MemoryStore store;
    Vantor player(channel, boxes, store);
    player.FormLoad();
    ASSERT_EQ(player.state().EntryCount, 1);

    disc->hold();
    player.Command4Click();
    disc->awaitReadsStarted(1);

    player.cdstopClick();
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    player.cdpauseClick();  // the menu reads "&Pause": one click pauses
    player.cdpauseClick();  // and one resumes: a new run, waiting its turn at the disc
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Playing);
    player.Timer1Tick();
    player.Picture1MouseDown(VantorForm::Picture1Width / 2);  // a seek while playing
    player.Command1Click(1);
    player.Timer1Tick();
    player.cdstopClick();
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    EXPECT_EQ(player.state().PlayState, 1);
    EXPECT_EQ(player.state().HoldFlag, 1);

    EXPECT_TRUE(disc->readInProgress());
    EXPECT_EQ(disc->readsFinished(), 0) << "the first read was held all along";
    disc->release();
    EXPECT_TRUE(output->readAhead().awaitWorkersEnded(kGenerous));
    EXPECT_EQ(disc->overlaps(), 0);
}

}  // namespace
}  // namespace vantor
