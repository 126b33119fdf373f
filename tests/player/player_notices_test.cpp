// SPDX-License-Identifier: GPL-3.0-or-later
// What the player tells a screen reader of itself as a notification, read off its state before
// and after each event: what plays, a pause, a resume, a stop, a disc come or gone.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "player/PlayerNotices.h"

namespace vantor {
namespace {

using Step = std::function<void(PlaybackRig&)>;

struct NoticeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> notices;  // one for each step, "" for none
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class NoticesOfEvents : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticesOfEvents, OneForEachStep) {
    PlaybackRig rig({20, 30, 40});
    rig.titles.titles = {{"Album", "Band"}, {{1, {"First Light", ""}}, {2, {"Second Wind", ""}}}};
    rig.vantor.FormLoad();
    PlayerSituation before = SituationOf(rig.vantor);
    std::vector<std::string> told;
    for (const Step& step : GetParam().steps) {
        step(rig);
        const PlayerSituation now = SituationOf(rig.vantor);
        told.push_back(NoticeText(before, now));
        before = now;
    }
    EXPECT_EQ(told, GetParam().notices);
}

const Step kPlay = [](PlaybackRig& rig) { rig.vantor.Command4Click(); };
const Step kPause = [](PlaybackRig& rig) { rig.vantor.cdpauseClick(); };
const Step kStop = [](PlaybackRig& rig) { rig.vantor.cdstopClick(); };
const Step kTick = [](PlaybackRig& rig) { rig.tick(); };
const Step kJumpTo2 = [](PlaybackRig& rig) { rig.vantor.Command1Click(2); };

INSTANTIATE_TEST_SUITE_P(
    Cases, NoticesOfEvents,
    ::testing::Values(
        NoticeCase{"PlayPauseResumeStop",
                   {kPlay, kTick, kPause, kTick, kPause, kStop, kPause, kPause},
                   {"Playing track 1, First Light", "", "Paused", "", "Resumed", "Stopped",
                    "Paused", "Resumed"}},
        NoticeCase{
            "AJumpAndTheNextTrackByItself",
            {kPlay, kJumpTo2,
             [](PlaybackRig& rig) {
                 for (int i = 0; i < 80 && rig.form().Label8.caption == "2"; ++i) rig.tick();
             }},
            {"Playing track 1, First Light", "Playing track 2, Second Wind", "Playing track 3"}},
        NoticeCase{"ProgrammingSaysNothing",
                   {[](PlaybackRig& rig) { rig.vantor.resjustClick(kRememberList); },
                    [](PlaybackRig& rig) { rig.vantor.Command1Click(3); }},
                   {"", ""}},
        NoticeCase{"TheDiscGoesAndComes",
                   {kPlay,
                    [](PlaybackRig& rig) {
                        rig.disc.remove();
                        rig.tick();
                    },
                    [](PlaybackRig& rig) {
                        rig.disc.insert(
                            PlaybackRig::Frames({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}));
                        rig.tick();
                    }},
                   {"Playing track 1, First Light", "Disc removed", "New disc, 12 tracks"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Nothing heard is never "Playing": while the sound output waits for its server the notice says
// so, and what plays is told once it is heard.
TEST(PlayerNotices, WaitingForTheSoundServerIsNotPlaying) {
    PlaybackRig rig({20, 30});
    rig.vantor.FormLoad();
    const PlayerSituation idle = SituationOf(rig.vantor, true);
    rig.vantor.Command4Click();
    const PlayerSituation waiting = SituationOf(rig.vantor, true);
    EXPECT_EQ(NoticeText(idle, waiting), "Waiting for the sound server");
    EXPECT_EQ(NoticeText(waiting, waiting), "");
    EXPECT_EQ(NoticeText(waiting, SituationOf(rig.vantor, false)), "Playing track 1");
    // Paused while nothing was heard yet: the pause is told, and what plays once it is heard.
    rig.vantor.cdpauseClick();
    const PlayerSituation paused = SituationOf(rig.vantor, true);
    EXPECT_EQ(NoticeText(waiting, paused), "Paused");
    rig.vantor.cdpauseClick();
    EXPECT_EQ(NoticeText(paused, SituationOf(rig.vantor, false)), "Playing track 1");
}

}  // namespace
}  // namespace vantor
