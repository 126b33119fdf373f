// SPDX-License-Identifier: GPL-3.0-or-later
// The sleep inhibitor is held exactly while the player plays, as the window's events move it.

#include <gtest/gtest.h>

#include "fakes/RemoteRig.h"
#include "player/remote/SleepGuard.h"

namespace vantor {
namespace {

// Tests drive a player through a SleepGuard and read from this fake what the guard asked for.
// GuardedPlayer passes the guard one yes or no after each event or tick: whether the remote's view
// says Playing. The counts of holds and releases show whether the guard acts on changes only, and
// held shows where that left the inhibitor.
class FakeInhibitor : public SleepInhibitor {
public:
    // A refused request is counted too, so holds is the number of requests and not of grants.
    bool hold() override {
        ++holds;
        if (grant)
            held = true;
        return grant;
    }
    void release() override {
        ++releases;
        held = false;
    }

    bool grant = true;
    bool held = false;
    int holds = 0;
    int releases = 0;
};

// The player with the guard looked at after every event, as the program does.
struct GuardedPlayer {
    // The members declared below are already built when this body runs. The first look gives the
    // guard the state after loading, when nothing plays.
    explicit GuardedPlayer(std::vector<std::int64_t> disc) : rig(std::move(disc)) {
        rig.vantor.FormLoad();
        after();
    }
    template <typename Event>
    void event(Event e) {
        e(rig.vantor);
        after();
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            rig.tick();
            after();
        }
    }
    // Paused counts as not playing, so a pause lets the inhibitor go just as Stop does.
    void after() { guard.update(rig.remote.view().status == PlaybackStatus::Playing); }

    RemoteRig rig;
    FakeInhibitor inhibitor;
    // Declared after the inhibitor it refers to, so it is destroyed first and can still release
    // it.
    SleepGuard guard{inhibitor};
};

const auto kPlay = [](Vantor& v) { v.Command4Click(); };
const auto kPause = [](Vantor& v) { v.cdpauseClick(); };
const auto kStop = [](Vantor& v) { v.cdstopClick(); };

TEST(SleepGuard, HeldWhilePlayingAndLetGoOnPauseAndStop) {
    GuardedPlayer player({20, 30});
    EXPECT_EQ(player.inhibitor.holds, 0);

    player.event(kPlay);
    EXPECT_TRUE(player.inhibitor.held);
    player.tick(4);
    // Four more looks at a playing disc must not ask again.
    EXPECT_EQ(player.inhibitor.holds, 1);

    player.event(kPause);
    EXPECT_FALSE(player.inhibitor.held);
    player.event(kPause);  // resumes
    EXPECT_TRUE(player.inhibitor.held);

    player.event(kStop);
    EXPECT_FALSE(player.inhibitor.held);
    player.tick(4);
    // Play and resume make two holds, pause and Stop two releases; the ticks after Stop add none.
    EXPECT_EQ(player.inhibitor.holds, 2);
    EXPECT_EQ(player.inhibitor.releases, 2);
}

TEST(SleepGuard, LetGoAtTheEndOfTheList) {
    GuardedPlayer player({5, 4});
    player.event(kPlay);
    for (int i = 0; i < 40 && !player.rig.form().Label8.caption.empty(); ++i) {
        EXPECT_TRUE(player.inhibitor.held);
        player.tick();
    }
    // Tells a list that ended from a loop that ran out of its 40 ticks.
    ASSERT_TRUE(player.rig.form().Label8.caption.empty());
    EXPECT_FALSE(player.inhibitor.held);
    // Going from the first entry to the second did not let it go in between.
    EXPECT_EQ(player.inhibitor.holds, 1);
}

TEST(SleepGuard, LetGoWhenTheDiscIsTakenOut) {
    GuardedPlayer player({20, 30});
    player.event(kPlay);
    player.rig.disc.remove();
    player.tick();
    EXPECT_FALSE(player.inhibitor.held);

    player.rig.disc.insert(TracksOfSeconds({20}));
    // Gives the player a tick with the new disc before Play is pressed.
    player.tick();
    player.event(kPlay);
    EXPECT_TRUE(player.inhibitor.held);
}

TEST(SleepGuard, LetGoWhenTheProgramEndsWhilePlaying) {
    // Kept outside the block so that it outlives the guard and can be read after the guard's
    // destructor has run.
    FakeInhibitor inhibitor;
    {
        SleepGuard guard(inhibitor);
        guard.update(true);
        EXPECT_TRUE(inhibitor.held);
    }
    EXPECT_FALSE(inhibitor.held);
    EXPECT_EQ(inhibitor.releases, 1);
}

TEST(SleepGuard, ARefusedInhibitorIsAskedAgainOnlyWhenPlayingStartsAgain) {
    GuardedPlayer player({20, 30});
    player.inhibitor.grant = false;
    player.event(kPlay);
    player.tick(6);
    EXPECT_EQ(player.inhibitor.holds, 1);
    player.event(kPause);
    // Nothing was granted, so there is nothing to release on pause.
    EXPECT_EQ(player.inhibitor.releases, 0);

    player.inhibitor.grant = true;
    // The second click resumes, and this new start is what makes the guard ask again.
    player.event(kPause);
    EXPECT_EQ(player.inhibitor.holds, 2);
    EXPECT_TRUE(player.inhibitor.held);
}

}  // namespace
}  // namespace vantor
