// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

std::int64_t Number(const std::string& text) {
    return std::stoll(text);
}

TEST(Monitor, FourEntryListPlaysEachEntryUntilTwoSecondsBeforeItsEndThenStopsAndClears) {
    PlaybackRig rig({20, 15, 25, 12, 30});
    rig.vantor.FormLoad();
    rig.click({5, 3, 1, 4});
    rig.vantor.Command4Click();
    ASSERT_EQ(rig.form().Label8.caption, "5");

    struct Move {
        int track;           // the track that was cut
        std::string shown;   // Label8 after the move
        std::string length;  // Label3 after the move: the next track's length less 2 seconds
    };
    const std::vector<Move> expected{{5, "3", ":23"}, {3, "1", ":18"}, {1, "4", ":10"}};

    std::vector<Move> moves;
    int playingTrack = 5;
    for (int i = 0; i < 400 && rig.form().Label1.visible; ++i) {
        rig.tick();
        const std::string shown = rig.form().Label8.caption;
        if (shown == std::to_string(playingTrack))
            continue;

        // The tick that moved on saw the position within its last 500 ms before "end - 2 s" had
        // passed, and the track's end was never reached.
        const std::int64_t seen = Number(rig.form().Label5.caption);
        const std::int64_t end = rig.startMs(playingTrack + 1);
        EXPECT_GT(seen + 2000, end) << "track " << playingTrack;
        EXPECT_LE(seen + 1500, end) << "track " << playingTrack;
        if (shown.empty())
            break;  // the last entry was cut
        moves.push_back({playingTrack, shown, rig.form().Label3.caption});

        playingTrack = std::stoi(shown);
        EXPECT_TRUE(rig.playing());
        EXPECT_EQ(rig.positionMs(), rig.startMs(playingTrack));
        EXPECT_EQ(rig.form().Label12.caption(), std::to_string(rig.startMs(playingTrack)));
        EXPECT_EQ(rig.form().Label4.caption(), std::to_string(rig.startMs(playingTrack + 1)));
    }
    ASSERT_EQ(moves.size(), expected.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].track, expected[i].track);
        EXPECT_EQ(moves[i].shown, expected[i].shown);
        EXPECT_EQ(moves[i].length, expected[i].length);
    }
    EXPECT_EQ(playingTrack, 4);

    const VantorForm& form = rig.form();
    EXPECT_FALSE(rig.playing());
    EXPECT_LT(rig.positionMs(), rig.startMs(5));
    EXPECT_FALSE(form.Label1.visible);
    EXPECT_EQ(form.Label8.caption, "");
    EXPECT_EQ(form.Label9.caption, "");
    EXPECT_EQ(form.Label3.caption, "");
    EXPECT_EQ(form.Label10.caption, "");
    EXPECT_EQ(form.Label12.caption(), form.Label5.caption);
    EXPECT_EQ(rig.state().PlayState, 1);

    // Every later tick stops the disc again and draws the bar empty.
    rig.channel.clear();
    rig.tick();
    const auto commands = rig.channel.commands();
    EXPECT_EQ(commands.back(), "stop cd");
    EXPECT_DOUBLE_EQ(form.Picture2Left, 0);
    EXPECT_EQ(form.Label8.caption, "");
}

TEST(Monitor, CoverAndElapsedTimeFollowThePosition) {
    PlaybackRig rig({40, 20});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    for (int i = 0; i < 50; ++i) rig.tick();  // 25 s into a 40 s track

    EXPECT_EQ(rig.form().Label9.caption, "0:25");
    EXPECT_NEAR(rig.form().Picture2Left, VantorForm::Picture1Width * 25 / 40, 5);
    EXPECT_EQ(rig.form().Label5.caption, std::to_string(rig.positionMs()));

    // Between events the device is left in tmsf.
    EXPECT_EQ(rig.channel.commands().back(), "set cd time format tmsf");
}

TEST(Monitor, ElapsedTimeShowsMinutesWithoutLeadingZero) {
    PlaybackRig rig({300});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick(187'000);
    EXPECT_EQ(rig.form().Label9.caption, "3:07");
}

TEST(Monitor, WhilePausedNothingMovesAndResumeGoesOnFromThePause) {
    PlaybackRig rig({60, 60});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    for (int i = 0; i < 6; ++i) rig.tick();
    ASSERT_EQ(rig.form().Label9.caption, "0:03");

    rig.vantor.cdpauseClick();
    EXPECT_EQ(rig.form().cdpauseCaption, "&Resume");
    const double cover = rig.form().Picture2Left;
    const std::int64_t pausedAt = rig.positionMs();
    rig.channel.clear();
    for (int i = 0; i < 120; ++i) rig.tick();  // a minute: past the track's end if it had played

    EXPECT_EQ(rig.form().Label9.caption, "0:03");
    EXPECT_DOUBLE_EQ(rig.form().Picture2Left, cover);
    EXPECT_EQ(rig.state().CurrentEntry, 1);
    EXPECT_EQ(rig.positionMs(), pausedAt);
    for (const std::string& command : rig.channel.commands()) {
        EXPECT_EQ(command, "status cd length");
    }

    rig.vantor.cdpauseClick();
    EXPECT_EQ(rig.form().cdpauseCaption, "&Pause");
    rig.tick();
    rig.tick();
    EXPECT_EQ(rig.form().Label9.caption, "0:04");
    EXPECT_NEAR(static_cast<double>(rig.positionMs()), static_cast<double>(pausedAt + 1000), 14);
    EXPECT_GT(rig.form().Picture2Left, cover);
}

// The disc in the drive changes while a list plays: the player rebuilds for what is there now.
TEST(Monitor, DiscChangeWhilePlayingRescans) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> newDisc;  // seconds per track; empty: the disc is taken out
        int buttons;
        bool noDiscMessage;
    };
    const Case cases[] = {
        {"removed", {}, 0, true},
        {"replaced", {30, 30, 30}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig({20, 20, 20, 20, 20});
        rig.vantor.FormLoad();
        rig.vantor.Command4Click();
        rig.tick();
        ASSERT_EQ(rig.state().PlayState, 1);

        rig.disc.insert(PlaybackRig::Frames(c.newDisc));
        rig.tick();

        const VantorForm& form = rig.form();
        EXPECT_EQ(rig.state().PlayState, 0);
        int visible = 0;
        for (int i = 1; i <= kMaxTracks; ++i) visible += form.Command1[i].visible ? 1 : 0;
        EXPECT_EQ(visible, c.buttons);
        EXPECT_EQ(form.Label6.visible, c.noDiscMessage);
        EXPECT_EQ(form.Command2.caption, "Clear");
        EXPECT_EQ(form.Command3.caption, "<");
        EXPECT_FALSE(rig.playing());

        // Not playing any more: a tick only watches the disc.
        rig.channel.clear();
        rig.tick();
        EXPECT_EQ(rig.channel.commands(), std::vector<std::string>{"status cd length"});
    }
}

// An entry whose end is unknown: the cover stays, nothing advances, the disc plays on.
TEST(Monitor, UnknownTrackEndLeavesCoverAndEntryAlone) {
    PlaybackRig rig({10, 10, 10});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick();
    const double cover = rig.form().Picture2Left;
    const std::string elapsed = rig.form().Label9.caption;
    rig.form().Label4.set("");

    for (int i = 0; i < 30; ++i) rig.tick();  // 15 s: past the end of track 1

    EXPECT_DOUBLE_EQ(rig.form().Picture2Left, cover);
    EXPECT_EQ(rig.form().Label9.caption, elapsed);
    EXPECT_EQ(rig.state().CurrentEntry, 1);
    EXPECT_TRUE(rig.playing());
    EXPECT_GT(rig.positionMs(), rig.startMs(2));
    // The position is still read, and the format put back, before the failing step.
    EXPECT_EQ(rig.form().Label5.caption, std::to_string(rig.positionMs()));
    EXPECT_EQ(rig.channel.commands().back(), "set cd time format tmsf");
}

TEST(Monitor, TickCommandsWhilePlaying) {
    PlaybackRig rig({30, 30});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.channel.clear();
    rig.tick();
    const std::vector<std::string> expected{"status cd length", "status cd position",
                                            "set cd time format ms", "status cd position",
                                            "set cd time format tmsf"};
    EXPECT_EQ(rig.channel.commands(), expected);
    // The first position is read in tmsf, the second in ms.
    EXPECT_EQ(rig.channel.log()[1].reply.substr(0, 6), "01:00:");
    EXPECT_EQ(rig.channel.log()[3].reply, rig.form().Label5.caption);
}

// A tick says whether it did more than look at the drive; when it only looked, the form and the
// state are as they were (so the window need not draw), and it only looks while the disc stays and
// no list plays.
TEST(Monitor, ATickThatOnlyLooksChangesNothing) {
    PlaybackRig rig({20, 15});
    rig.vantor.FormLoad();
    struct Step {
        const char* what;
        std::function<void()> before;
        bool onlyLooks;
    };
    const Step steps[] = {
        {"idle with the disc in", [] {}, true},
        {"playing", [&rig] { rig.vantor.Command4Click(); }, false},
        {"paused", [&rig] { rig.vantor.cdpauseClick(); }, true},
        {"resumed", [&rig] { rig.vantor.cdpauseClick(); }, false},
        {"stopped", [&rig] { rig.vantor.cdstopClick(); }, true},
        {"another disc",
         [&rig] {
             rig.disc.insert(PlaybackRig::Frames({30, 30}));
         },
         false},
        {"the new disc idle", [] {}, true},
        {"the disc taken out", [&rig] { rig.disc.remove(); }, false},
        {"no disc", [] {}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        for (int i = 0; i < 3; ++i) {
            const VantorForm form = rig.form();
            const std::string before = FormAndState(rig);
            rig.clock.advance(500);
            const bool didMore = rig.vantor.Timer1Tick();
            if (i == 0) {
                EXPECT_EQ(didMore, !step.onlyLooks);
            }
            if (!didMore) {
                EXPECT_TRUE(rig.form() == form);
                EXPECT_EQ(FormAndState(rig), before);
            }
        }
    }
}

}  // namespace
}  // namespace vantor
