// SPDX-License-Identifier: GPL-3.0-or-later
// What the player hands the planner of its disc: the tracks in the order they would play, each
// with its whole seconds and its title.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "player/TracksToPlan.h"

namespace vantor {
namespace {

using Steps = std::function<void(PlaybackRig&)>;

// One player state and the plan it must give. TheDisc builds a rig with the store's remembered
// lists, loads the form, runs the steps and compares the tracks in play order.
struct PlanCase {
    const char* name;
    std::vector<std::string> store;
    Steps steps;
    std::vector<DiscTrack> tracks;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class TracksToPlanOf : public ::testing::TestWithParam<PlanCase> {};

// 20, 30 and 40 s; only tracks 1 and 3 have titles.
TEST_P(TracksToPlanOf, TheDisc) {
    const PlanCase& c = GetParam();
    PlaybackRig rig({20, 30, 40}, c.store);
    rig.titles.titles = {{"Album", "Band"}, {{1, {"First", ""}}, {3, {"Third", ""}}}};
    rig.vantor.FormLoad();
    c.steps(rig);
    EXPECT_EQ(TracksToPlan(rig.vantor).tracks(), c.tracks);
}

// A lambda that does nothing, because calling an empty std::function throws.
const Steps kNothing = [](PlaybackRig&) {};
const std::vector<DiscTrack> kWholeDisc{{20, "First"}, {30, ""}, {40, "Third"}};
// 20 + 30 + 40 s make the disc 1:30 long, hence the key "01:30:00"; the list plays track 3, then
// 1.
const char* kRemembered = "01:30:00  3- 1";

INSTANTIATE_TEST_SUITE_P(
    Cases, TracksToPlanOf,
    ::testing::Values(
        PlanCase{"TheDiscsOwnOrder", {}, kNothing, kWholeDisc},
        PlanCase{"ARememberedList", {kRemembered}, kNothing, {{40, "Third"}, {20, "First"}}},
        PlanCase{"AListStillBeingClickedTogether",
                 {kRemembered},
                 [](PlaybackRig& rig) {
                     // The three clicks alone make up the plan: the remembered 3- 1 is gone, and
                     // track 2, clicked twice, is there twice.
                     rig.vantor.resjustClick(2);
                     rig.click({2, 2, 1});
                 },
                 {{30, ""}, {30, ""}, {20, "First"}}},
        // Cleared after a list was prepared: the disc's tracks again, not the list's count.
        PlanCase{"AListClearedAgain",
                 {kRemembered},
                 [](PlaybackRig& rig) { rig.vantor.Command2Click(); },
                 kWholeDisc},
        PlanCase{"WhilePlaying",
                 {kRemembered},
                 [](PlaybackRig& rig) {
                     // The entry being played keeps its full 40 s, however far the sound has got.
                     rig.vantor.Command4Click();
                     rig.tick(3000);
                 },
                 {{40, "Third"}, {20, "First"}}},
        PlanCase{"ARememberedListNamingTracksTheDiscHasNot",
                 {"01:30:00  3-17- 1"},
                 kNothing,
                 {{40, "Third"}, {20, "First"}}},
        PlanCase{"TheDiscTakenOut",
                 {},
                 [](PlaybackRig& rig) {
                     // The tick after the removal lets the player notice that the disc is gone.
                     rig.disc.remove();
                     rig.tick();
                 },
                 {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TracksToPlan, LengthsAreWholeSecondsRoundedDown) {
    // This player takes lengths in frames, not seconds. A CD second has 75 frames, so 17 s and 74
    // frames is the closest a track gets to 18 s and must still count as 17.
    StandInPlayer player({17 * kFramesPerSecond + 74, 2 * kFramesPerSecond});
    player.vantor.FormLoad();
    EXPECT_EQ(TracksToPlan(player.vantor).tracks(), (std::vector<DiscTrack>{{17, ""}, {2, ""}}));
}

TEST(TracksToPlan, NoDiscAtAll) {
    // An empty disc gives an empty plan, also after FormLoad.
    StandInPlayer player({});
    player.vantor.FormLoad();
    EXPECT_TRUE(TracksToPlan(player.vantor).tracks().empty());
}

}  // namespace
}  // namespace vantor
