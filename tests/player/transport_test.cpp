// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// The "seek cd to N" commands of the log whose target is a position in ms (no ":").
std::vector<std::string> MsSeeks(const RecordingChannel& channel) {
    std::vector<std::string> seeks;
    for (const std::string& command : channel.commands()) {
        // A seek to the start of a track, such as "seek cd to 3:00", is passed over; one such as
        // "seek cd to 150000" is kept.
        if (command.starts_with("seek cd to ") && command.find(':') == std::string::npos) {
            seeks.push_back(command);
        }
    }
    return seeks;
}

TEST(Play, StartsTheListFromItsFirstEntry) {
    using Start = void (Vantor::*)();
    // Both buttons are held as member pointers and go through the same checks, each on a fresh
    // rig, so they cannot drift apart unnoticed.
    const std::pair<const char*, Start> starts[] = {{"Command4", &Vantor::Command4Click},
                                                    {"cdply", &Vantor::cdplyClick}};
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        PlaybackRig rig({20, 30, 40});
        rig.vantor.FormLoad();
        rig.click({3, 1});
        rig.channel.clear();
        (rig.vantor.*start)();

        const VantorForm& form = rig.form();
        EXPECT_TRUE(rig.playing());
        EXPECT_EQ(rig.positionMs(), rig.startMs(3));
        EXPECT_EQ(rig.channel.commands().back(), "play cd");
        EXPECT_EQ(form.Label8.caption, "3");
        EXPECT_TRUE(form.Label1.visible);
        EXPECT_TRUE(form.Label10.visible);
        EXPECT_FALSE(form.Command4.visible);
        EXPECT_EQ(form.Command2.caption, "Forward");
        EXPECT_EQ(form.Command3.caption, "Rewind");
        // Counts entries of the list from 1, not tracks: entry 1 is track 3 here, as Label8 shows.
        EXPECT_EQ(rig.state().CurrentEntry, 1);
        EXPECT_EQ(rig.state().PlayState, 1);
        EXPECT_EQ(rig.state().HoldFlag, 0);
    }
}

TEST(Play, PlaysTheRememberedListOfTheDisc) {
    // A 3-track disc of 20, 30 and 40 s is 1:30 long: key "01:30:00".
    PlaybackRig rig({20, 30, 40}, {"01:30:00  2- 3"});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    EXPECT_EQ(rig.form().Label8.caption, "2");
    EXPECT_EQ(rig.positionMs(), rig.startMs(2));
    EXPECT_TRUE(rig.playing());
    // The buttons now stand for the list's entries: the first reads "2", the second "3", and the
    // third is hidden because the list has two entries.
    EXPECT_EQ(rig.form().Command1[1].caption, "2");
    EXPECT_EQ(rig.form().Command1[2].caption, "3");
    EXPECT_FALSE(rig.form().Command1[3].visible);
}

TEST(Play, ClickOnTheBarBeforePlayingStartsPlaying) {
    PlaybackRig rig({20, 30});
    rig.vantor.FormLoad();
    // The point clicked is ignored before playing: the disc starts at 0 and no seek in ms is sent.
    rig.vantor.Picture1MouseDown(4000);
    EXPECT_EQ(rig.state().PlayState, 1);
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.positionMs(), 0);
    EXPECT_TRUE(MsSeeks(rig.channel).empty());
}

TEST(Transport, PauseTwiceResumesWherePaused) {
    PlaybackRig rig({60});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick(5000);

    rig.channel.clear();
    rig.vantor.cdpauseClick();
    EXPECT_EQ(rig.channel.commands(), std::vector<std::string>{"pause cd"});
    EXPECT_EQ(rig.state().HoldFlag, 1);
    EXPECT_EQ(rig.form().cdpauseCaption, "&Resume");
    const std::int64_t pausedAt = rig.positionMs();
    // Ten seconds pass without a tick, so an unchanged position comes from the drive standing
    // still. After resuming, 2000 ms must add exactly 2000, with nothing of the pause counted.
    rig.clock.advance(10'000);
    EXPECT_EQ(rig.positionMs(), pausedAt);

    rig.channel.clear();
    rig.vantor.cdpauseClick();
    EXPECT_EQ(rig.channel.commands(), std::vector<std::string>{"play cd"});
    EXPECT_EQ(rig.state().HoldFlag, 0);
    EXPECT_EQ(rig.form().cdpauseCaption, "&Pause");
    rig.clock.advance(2000);
    EXPECT_EQ(rig.positionMs(), pausedAt + 2000);
}

TEST(Transport, StopHoldsTheMonitorAndPauseTwiceStartsAgainFromThere) {
    PlaybackRig rig({60});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick(5000);

    rig.channel.clear();
    rig.vantor.cdstopClick();
    EXPECT_EQ(rig.channel.commands(), std::vector<std::string>{"stop cd"});
    // Stopping holds the monitor but leaves PlayState at 1 and the caption at "&Pause". That is
    // why it takes two clicks to play again: the first sends a pause, the second resumes.
    EXPECT_EQ(rig.state().HoldFlag, 1);
    EXPECT_EQ(rig.state().PlayState, 1);
    EXPECT_EQ(rig.form().cdpauseCaption, "&Pause");
    EXPECT_FALSE(rig.playing());
    const std::int64_t stoppedAt = rig.positionMs();
    const std::string elapsed = rig.form().Label9.caption;
    for (int i = 0; i < 10; ++i) rig.tick();
    EXPECT_EQ(rig.form().Label9.caption, elapsed);

    rig.vantor.cdpauseClick();  // reads "&Pause": pauses the stopped disc
    EXPECT_FALSE(rig.playing());
    rig.vantor.cdpauseClick();
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.positionMs(), stoppedAt);
}

TEST(Seek, ClickInTheMiddleOfAFourMinuteTrackGoesToTwoMinutes) {
    PlaybackRig rig({30, 240, 20});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    // No list was clicked together, so entry 2 is track 2, the one of four minutes.
    rig.vantor.Command1Click(2);
    rig.tick();

    rig.channel.clear();
    rig.vantor.Picture1MouseDown(VantorForm::Picture1Width / 2);
    // The target is 30 s of track 1 plus half of 240 s, counted from the start of the disc. The
    // time format must be ms for that number and is set back to tmsf afterwards, which track seeks
    // such as "3:00" rely on.
    const std::vector<std::string> expected{"set cd time format ms", "stop cd", "seek cd to 150000",
                                            "play cd", "set cd time format tmsf"};
    EXPECT_EQ(rig.channel.commands(), expected);
    EXPECT_TRUE(rig.playing());
    // The tolerance is just over one CD frame, 1000 / 75 = 13.3 ms.
    EXPECT_NEAR(static_cast<double>(rig.positionMs() - rig.startMs(2)), 120'000, 14);

    // The monitor catches up at its next tick, half a second later.
    rig.tick();
    EXPECT_EQ(rig.form().Label9.caption, "2:00");
    // Half a second has played since the seek, so the mark stands at 120.5 s of 240, while the
    // label rounds down to 2:00.
    EXPECT_NEAR(rig.form().Picture2Left, VantorForm::Picture1Width * 120.5 / 240, 2);
    EXPECT_EQ(rig.state().CurrentEntry, 2);
}

// A click on the bar while paused or stopped plays from that point, so it resumes as Resume does:
// the hold ends, the Pause menu reads "&Pause", and the monitor follows the sound into the next
// track, so the window and the sound agree.
TEST(Seek, ClickWhileHeldResumesThenSeeks) {
    struct Case {
        const char* hold;
        bool pause;  // the Pause menu, else Stop
    };
    for (const Case c : {Case{"paused", true}, Case{"stopped", false}}) {
        SCOPED_TRACE(c.hold);
        PlaybackRig rig({40, 30});
        rig.vantor.FormLoad();
        rig.vantor.Command4Click();
        rig.tick(5000);
        if (c.pause)
            rig.vantor.cdpauseClick();
        else
            rig.vantor.cdstopClick();
        ASSERT_EQ(rig.state().HoldFlag, 1);

        rig.vantor.Picture1MouseDown(VantorForm::Picture1Width * 3 / 4);
        EXPECT_TRUE(rig.playing());
        EXPECT_EQ(rig.state().HoldFlag, 0);
        EXPECT_EQ(rig.form().cdpauseCaption, "&Pause");
        EXPECT_NEAR(static_cast<double>(rig.positionMs()), 30'000, 14);

        rig.tick();
        EXPECT_EQ(rig.form().Label9.caption, "0:30");
        // The monitor moves on to track 2 when track 1 nears its end, and the Pause menu pauses.
        for (int i = 0; i < 40 && rig.form().Label8.caption == "1"; ++i) rig.tick();
        EXPECT_EQ(rig.form().Label8.caption, "2");
        EXPECT_EQ(rig.state().CurrentEntry, 2);
        rig.vantor.cdpauseClick();
        EXPECT_FALSE(rig.playing());
        EXPECT_EQ(rig.form().cdpauseCaption, "&Resume");
    }
}

TEST(Seek, ClickOnTheCoverGoesWhereTheBarWouldGo) {
    PlaybackRig rig({240});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.tick(60'000);
    const double mark = rig.form().Picture2Left;
    // With these bounds mark + 1500 stays on the bar, at least 500 short of its right end.
    ASSERT_GT(mark, 1000);
    ASSERT_LT(mark, VantorForm::Picture1Width - 2000);

    const double x = mark + 1500;  // a point on the cover, right of the mark
    rig.channel.clear();
    rig.vantor.Picture1MouseDown(x);
    const std::vector<std::string> byBar = MsSeeks(rig.channel);
    const std::int64_t barTarget = rig.positionMs();

    rig.channel.clear();
    // The cover's x counts from its own left edge, so 1500 here is mark + 1500 on the bar. No tick
    // may come between the two clicks: it would move the mark, and the same 1500 would then mean
    // another point.
    rig.vantor.Picture2MouseDown(1500);
    EXPECT_EQ(MsSeeks(rig.channel), byBar);
    EXPECT_EQ(rig.positionMs(), barTarget);
    EXPECT_GT(barTarget, 60'000);  // right of the mark is forward
}

// The bar's seek alone, as a remote calls it: ms after Label12's start, whatever the bar's width,
// and never the Play that a click on Picture1 makes before playback has started.
TEST(Seek, SeekInTrackGoesThatFarPastTheTracksStart) {
    PlaybackRig rig({30, 240});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.vantor.Command1Click(2);
    rig.channel.clear();
    rig.vantor.SeekInTrack(90'000);
    const std::vector<std::string> expected{"seek cd to " +
                                            std::to_string(rig.startMs(2) + 90'000)};
    EXPECT_EQ(MsSeeks(rig.channel), expected);
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.state().CurrentEntry, 2);
    EXPECT_EQ(rig.vantor.seeks(), 1);

    // Cued, not yet playing: the drive goes there, the list is not started.
    PlaybackRig cued({30, 240});
    cued.vantor.FormLoad();
    cued.vantor.SeekInTrack(10'000);
    EXPECT_EQ(cued.positionMs(), cued.startMs(1) + 10'000);
    EXPECT_EQ(cued.state().PlayState, kNotPlaying);
    EXPECT_TRUE(cued.form().Command4.visible);
    EXPECT_EQ(cued.form().Command3.caption, "<");

    // No start in Label12: nowhere to go.
    cued.form().Label12.set("");
    cued.channel.clear();
    cued.vantor.SeekInTrack(10'000);
    EXPECT_TRUE(cued.channel.log().empty());
}

// Without a track window there is no point to seek to: the click does nothing.
TEST(Seek, ClickWithoutATrackWindowDoesNothing) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> disc;
        const char* label4;  // nullptr: as the player left it
    };
    const Case cases[] = {
        {"no disc", {}, nullptr},
        {"end of the track never recorded", {30, 30}, ""},
        {"end not a number", {30, 30}, "FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig(c.disc);
        rig.vantor.FormLoad();
        rig.vantor.Command4Click();
        rig.tick();
        // Changed after the tick, with none following, so the monitor does not run between this
        // and the clicks.
        if (c.label4 != nullptr)
            rig.form().Label4.set(c.label4);
        const std::int64_t before = rig.positionMs();
        const bool wasPlaying = rig.playing();

        rig.channel.clear();
        rig.vantor.Picture1MouseDown(3000);
        rig.vantor.Picture2MouseDown(100);
        // The whole log must be empty: not even a change of time format may go out before the
        // click is dropped.
        EXPECT_TRUE(rig.channel.log().empty());
        EXPECT_EQ(rig.positionMs(), before);
        EXPECT_EQ(rig.playing(), wasPlaying);
    }
}

TEST(Jump, TrackButtonWhilePlayingPlaysThatEntry) {
    PlaybackRig rig({20, 15, 25, 12});
    rig.vantor.FormLoad();
    rig.click({4, 2, 3});
    rig.vantor.Command4Click();
    rig.vantor.cdpauseClick();  // a jump plays even while paused

    rig.channel.clear();
    // Button 3 means the third entry of 4- 2- 3, which is also track 3, so this test does not tell
    // entry and track numbers apart.
    rig.vantor.Command1Click(3);
    // A jump closes and reopens the device before it seeks. Tmsf has to be set before "3:00", ms
    // only for reading the position, and tmsf again before playing.
    const std::vector<std::string> expected{"close cd",
                                            "open cdaudio alias cd",
                                            "set cd time format tmsf",
                                            "seek cd to 3:00",
                                            "set cd time format ms",
                                            "status cd position",
                                            "set cd time format tmsf",
                                            "play cd"};
    EXPECT_EQ(rig.channel.commands(), expected);
    EXPECT_EQ(rig.form().defaultButton, 3);
    EXPECT_EQ(rig.state().CurrentEntry, 3);
    EXPECT_EQ(rig.state().HoldFlag, 0);
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.positionMs(), rig.startMs(3));
    EXPECT_EQ(rig.form().Label8.caption, "3");
    EXPECT_EQ(rig.form().Label2.caption, "  4- 2- 3");  // playing, so nothing is programmed
}

TEST(Jump, JumpShowsTheHiddenPlayingLabel) {
    PlaybackRig rig({20, 15, 25});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    // The list lasts 60 s, about 120 ticks of half a second. The limit of 200 ends the loop even
    // if the label never hides, and the assertion then reports it.
    for (int i = 0; i < 200 && rig.form().Label1.visible; ++i) rig.tick();
    ASSERT_FALSE(rig.form().Label1.visible);  // the list has ended

    rig.vantor.Command1Click(2);
    EXPECT_TRUE(rig.form().Label1.visible);
    EXPECT_EQ(rig.form().Label8.caption, "2");
    EXPECT_TRUE(rig.playing());
}

TEST(Hints, ForwardAndRewindWhilePlayingPointToTheBar) {
    PlaybackRig rig({20, 15});
    rig.vantor.FormLoad();
    rig.click({2, 1});
    rig.vantor.Command4Click();
    rig.channel.clear();

    rig.vantor.Command2Click();
    rig.vantor.Command3Click();
    const std::vector<FakeMessageBoxes::Box> expected{
        {"   Click the color scrollbar to forward to any point.", "New improvement"},
        {"   Click the color scrollbar to rewind to any point.", "New improvement"}};
    EXPECT_EQ(rig.boxes.shown, expected);
    // The list is unchanged: while playing, Command2 shows its hint and does not clear the list as
    // it does before playing.
    EXPECT_EQ(rig.form().Label2.caption, "  2- 1");
    EXPECT_TRUE(rig.channel.log().empty());
}

}  // namespace
}  // namespace vantor
