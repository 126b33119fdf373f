// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// FormUnload has to send a single stop command, whether a disc plays or the drive is empty. The
// log is cleared just before it, so that only its own commands are compared.
TEST(Shutdown, UnloadStopsAPlayingDisc) {
    PlaybackRig rig({60});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick(3000);
    ASSERT_TRUE(rig.playing());

    rig.channel.clear();
    rig.vantor.FormUnload();
    EXPECT_EQ(rig.channel.commands(), std::vector<std::string>{"stop cd"});
    EXPECT_FALSE(rig.playing());
    const std::int64_t stoppedAt = rig.positionMs();
    // A disc still playing would move on in these 5 s.
    rig.clock.advance(5000);
    EXPECT_EQ(rig.positionMs(), stoppedAt);
}

TEST(Shutdown, UnloadWithoutADiscStillCompletes) {
    PlaybackRig rig({});
    rig.vantor.FormLoad();
    rig.channel.clear();
    rig.vantor.FormUnload();
    // Checked first because the next line reads entry 0.
    ASSERT_EQ(rig.channel.log().size(), 1u);
    EXPECT_EQ(rig.channel.log()[0].command, "stop cd");
}

}  // namespace
}  // namespace vantor
