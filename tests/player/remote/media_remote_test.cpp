// SPDX-License-Identifier: GPL-3.0-or-later
// Each command of the media remote does what a user could do with the window: the same handlers
// in the same state give the same device commands, form and drive. The disc has a remembered
// order in which entries and tracks differ, so a remote that confused the two would show.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/RemoteRig.h"

namespace vantor {
namespace {

// Tracks of 20, 30 and 40 s (1:30 in all), remembered in the order 3, 1, 2.
const std::vector<std::int64_t> kDisc{20, 30, 40};
const std::vector<std::string> kStore{"01:30:00  3- 1- 2"};

using Steps = std::function<void(PlaybackRig&)>;

const Steps kLoaded = [](PlaybackRig& rig) { rig.vantor.FormLoad(); };
const Steps kPlaying = [](PlaybackRig& rig) {
    kLoaded(rig);
    rig.vantor.Command4Click();
    rig.tick(3000);
};
const Steps kPlayingLast = [](PlaybackRig& rig) {
    kPlaying(rig);
    rig.vantor.Command1Click(3);
    rig.tick();
};
const Steps kPaused = [](PlaybackRig& rig) {
    kPlaying(rig);
    rig.vantor.cdpauseClick();
};
// Play from the menu while paused plays, but leaves the Pause menu reading "&Resume".
const Steps kPlayingAfterPauseAndPlay = [](PlaybackRig& rig) {
    kPaused(rig);
    rig.vantor.cdplyClick();
    rig.tick(1000);
};
const Steps kStopped = [](PlaybackRig& rig) {
    kPlaying(rig);
    rig.vantor.cdstopClick();
};
const Steps kEnded = [](PlaybackRig& rig) {
    kPlayingLast(rig);
    for (int i = 0; i < 80 && !rig.form().Label8.caption.empty(); ++i) rig.tick();
};

struct CommandCase {
    const char* name;
    Steps setup;
    std::function<void(MediaRemote&)> command;
    Steps handlers;  // what a user does in the window for it; nullptr: nothing
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

Steps Click(void (Vantor::*handler)(), int times = 1) {
    return [handler, times](PlaybackRig& rig) {
        for (int i = 0; i < times; ++i) (rig.vantor.*handler)();
    };
}
Steps TrackButton(int index) {
    return [index](PlaybackRig& rig) { rig.vantor.Command1Click(index); };
}

const auto kPlay = [](MediaRemote& remote) { remote.Play(); };
const auto kPause = [](MediaRemote& remote) { remote.Pause(); };
const auto kPlayPause = [](MediaRemote& remote) { remote.PlayPause(); };
const auto kStop = [](MediaRemote& remote) { remote.Stop(); };
const auto kNext = [](MediaRemote& remote) { remote.Next(); };
const auto kPrevious = [](MediaRemote& remote) { remote.Previous(); };

class RemoteCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(RemoteCommand, DoesWhatTheWindowsHandlersDo) {
    const CommandCase& c = GetParam();
    RemoteRig remoteRig(kDisc, kStore);
    PlaybackRig windowRig(kDisc, kStore);
    c.setup(remoteRig);
    c.setup(windowRig);
    remoteRig.channel.clear();
    windowRig.channel.clear();

    c.command(remoteRig.remote);
    if (c.handlers)
        c.handlers(windowRig);

    EXPECT_EQ(remoteRig.channel.commands(), windowRig.channel.commands());
    EXPECT_EQ(FormAndState(remoteRig), FormAndState(windowRig));
    // The window draws once after a command that ran handlers, and not at all otherwise.
    EXPECT_EQ(remoteRig.redraws, c.handlers ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteCommand,
    ::testing::Values(
        CommandCase{"PlayWhenLoadedIsThePlayButton", kLoaded, kPlay, Click(&Vantor::Command4Click)},
        CommandCase{"PlayWhenPausedResumes", kPaused, kPlay, Click(&Vantor::cdpauseClick)},
        CommandCase{"PlayWhenPlaying", kPlaying, kPlay, nullptr},
        CommandCase{"PlayAfterStopIsThePlayMenu", kStopped, kPlay, Click(&Vantor::cdplyClick)},
        CommandCase{"PlayAfterTheEndIsThePlayMenu", kEnded, kPlay, Click(&Vantor::cdplyClick)},
        CommandCase{"PauseWhenPlaying", kPlaying, kPause, Click(&Vantor::cdpauseClick)},
        CommandCase{"PauseWhenPaused", kPaused, kPause, nullptr},
        CommandCase{"PauseWhenLoaded", kLoaded, kPause, nullptr},
        CommandCase{"PauseWhileTheMenuReadsResumeClicksItTwice", kPlayingAfterPauseAndPlay, kPause,
                    Click(&Vantor::cdpauseClick, 2)},
        CommandCase{"PlayPauseWhenPlayingPauses", kPlaying, kPlayPause,
                    Click(&Vantor::cdpauseClick)},
        CommandCase{"PlayPauseWhenPausedResumes", kPaused, kPlayPause,
                    Click(&Vantor::cdpauseClick)},
        CommandCase{"PlayPauseWhenLoadedPlays", kLoaded, kPlayPause, Click(&Vantor::Command4Click)},
        CommandCase{"StopWhenPlaying", kPlaying, kStop, Click(&Vantor::cdstopClick)},
        CommandCase{"StopWhenPaused", kPaused, kStop, Click(&Vantor::cdstopClick)},
        CommandCase{"StopWhenStopped", kStopped, kStop, nullptr},
        CommandCase{"NextWhenPlayingJumpsToTheSecondEntry", kPlaying, kNext, TrackButton(2)},
        CommandCase{"NextWhenPausedJumps", kPaused, kNext, TrackButton(2)},
        CommandCase{"NextOnTheLastEntry", kPlayingLast, kNext, nullptr},
        // A track button would program the list here, not jump.
        CommandCase{"NextWhenLoaded", kLoaded, kNext, nullptr},
        CommandCase{"NextAfterTheEnd", kEnded, kNext, nullptr},
        CommandCase{"PreviousOnTheLastEntry", kPlayingLast, kPrevious, TrackButton(2)},
        CommandCase{"PreviousOnTheFirstEntry", kPlaying, kPrevious, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RemoteWithoutDisc, PlayDoesNothing) {
    RemoteRig rig({});
    rig.vantor.FormLoad();
    rig.channel.clear();
    rig.remote.Play();
    rig.remote.PlayPause();
    EXPECT_TRUE(rig.channel.commands().empty());
    EXPECT_EQ(rig.redraws, 0);
    EXPECT_EQ(rig.state().PlayState, 0);
}

// Seeks: where the drive is afterwards, in ms into the current entry's track.
struct SeekCase {
    const char* name;
    Steps setup;
    std::function<void(MediaRemote&)> command;
    std::int64_t expectedIntoTrackMs;  // -1: nothing is sent at all
    std::string expectedTrack;         // Label8 afterwards
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(RemoteSeek, LandsWhereTheBarWouldTakeIt) {
    const SeekCase& c = GetParam();
    RemoteRig rig(kDisc, kStore);
    c.setup(rig);
    rig.channel.clear();
    const std::int64_t before = rig.intoTrackMs();

    c.command(rig.remote);

    if (c.expectedIntoTrackMs < 0) {
        EXPECT_EQ(rig.redraws, 0);
        // Position queries only: nothing that moves the drive.
        for (const std::string& command : rig.channel.commands()) {
            EXPECT_TRUE(command.starts_with("status") || command.starts_with("set")) << command;
        }
        EXPECT_EQ(rig.intoTrackMs(), before);
    } else {
        EXPECT_EQ(rig.intoTrackMs(), c.expectedIntoTrackMs);
        EXPECT_TRUE(rig.playing());
    }
    EXPECT_EQ(rig.form().Label8.caption, c.expectedTrack);
}

// kPlaying leaves the first entry (track 3, 40 s) 3 s in, the grey cover at 3/40 of the bar: a
// target ahead of it is a click on the cover. 30 s in, a target behind is a click on the bar.
const Steps kPlayedThirtySeconds = [](PlaybackRig& rig) {
    kPlaying(rig);
    rig.tick(27'000);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSeek,
    ::testing::Values(
        SeekCase{"SetPositionAheadOnTheCover", kPlaying,
                 [](MediaRemote& r) { r.SetPosition(1, 25'000'000); }, 25'000, "3"},
        SeekCase{"SetPositionBackOnTheBar", kPlayedThirtySeconds,
                 [](MediaRemote& r) { r.SetPosition(1, 10'000'000); }, 10'000, "3"},
        SeekCase{"SetPositionToTheStart", kPlaying, [](MediaRemote& r) { r.SetPosition(1, 0); }, 0,
                 "3"},
        SeekCase{"SeekAhead", kPlaying, [](MediaRemote& r) { r.Seek(5'000'000); }, 8'000, "3"},
        SeekCase{"SeekBack", kPlayedThirtySeconds, [](MediaRemote& r) { r.Seek(-20'000'000); },
                 10'000, "3"},
        SeekCase{"SeekBeforeTheStartGoesToTheStart", kPlaying,
                 [](MediaRemote& r) { r.Seek(-60'000'000); }, 0, "3"},
        SeekCase{"SeekPastTheEndIsNext", kPlaying, [](MediaRemote& r) { r.Seek(60'000'000); }, 0,
                 "1"},
        SeekCase{"SetPositionOfAnotherEntry", kPlaying,
                 [](MediaRemote& r) { r.SetPosition(2, 5'000'000); }, -1, "3"},
        SeekCase{"SetPositionBeforeTheStart", kPlaying,
                 [](MediaRemote& r) { r.SetPosition(1, -1); }, -1, "3"},
        SeekCase{"SetPositionPastTheEnd", kPlaying,
                 [](MediaRemote& r) { r.SetPosition(1, 40'000'001); }, -1, "3"},
        SeekCase{"SeekWhenPaused", kPaused, [](MediaRemote& r) { r.Seek(5'000'000); }, -1, "3"},
        SeekCase{"SeekWhenLoaded", kLoaded, [](MediaRemote& r) { r.Seek(5'000'000); }, -1, "3"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RemotePosition, IsTheDrivesPositionInTheTrackInMicroseconds) {
    RemoteRig rig(kDisc, kStore);
    rig.vantor.FormLoad();
    EXPECT_EQ(rig.remote.positionUs(), 0);

    rig.vantor.Command4Click();
    rig.tick(7000);
    rig.channel.clear();
    EXPECT_EQ(rig.remote.positionUs(), 7'000'000);
    // Asked between events, so the time format is tmsf again afterwards.
    EXPECT_EQ(rig.channel.commands().back(), "set cd time format tmsf");

    rig.vantor.Command1Click(2);  // track 1 starts at 0 on the disc
    rig.clock.advance(2000);
    EXPECT_EQ(rig.remote.positionUs(), 2'000'000);
}

TEST(RemotePosition, IsZeroOnceTheListHasEnded) {
    RemoteRig rig(kDisc, kStore);
    kEnded(rig);
    ASSERT_TRUE(rig.form().Label8.caption.empty());
    EXPECT_EQ(rig.remote.positionUs(), 0);
}

TEST(RemoteOpenDisc, PutsTheDiscInTheDriveAndPlaysItFromItsFirstEntry) {
    RemoteRig rig(kDisc, kStore);
    kPlaying(rig);
    rig.changeDisc = [&rig] {
        rig.disc.insert(TracksOfSeconds({50, 60}));
        return std::string();
    };

    std::vector<std::string> answers;
    rig.remote.openDisc("/music/other.cue",
                        [&answers](const std::string& problem) { answers.push_back(problem); });

    EXPECT_EQ(rig.openedPaths, std::vector<std::string>{"/music/other.cue"});
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_EQ(rig.redraws, 1);
    EXPECT_EQ(VisibleCaptions(rig.form()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rig.form().Label8.caption, "1");
    EXPECT_FALSE(rig.form().Command4.visible);
    EXPECT_EQ(rig.state().PlayState, 1);
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.positionMs(), 0);
}

// A disc that does not read stays out of the drive: the answer says why, and the list plays on.
TEST(RemoteOpenDisc, ADiscThatCannotBeReadIsRefusedAndTheListPlaysOn) {
    RemoteRig rig(kDisc, kStore);
    kPlaying(rig);
    const std::string before = FormAndState(rig);
    const int redraws = rig.redraws;
    rig.changeDisc = [] { return std::string("not a CUE sheet"); };

    std::vector<std::string> answers;
    rig.remote.openDisc("/music/broken.cue",
                        [&answers](const std::string& problem) { answers.push_back(problem); });

    EXPECT_EQ(answers, std::vector<std::string>{"not a CUE sheet"});
    EXPECT_EQ(rig.redraws, redraws);
    EXPECT_EQ(FormAndState(rig), before);
    EXPECT_TRUE(rig.playing());
}

}  // namespace
}  // namespace vantor
