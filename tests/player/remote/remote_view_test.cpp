// SPDX-License-Identifier: GPL-3.0-or-later
// What a media remote sees of the player in each state the window can be in, and which of it
// changes from one event to the next.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/RemoteRig.h"

namespace vantor {
namespace {

using Steps = std::function<void(RemoteRig&)>;

// A row's steps run after FormLoad, and the other fields are what ViewOf must then report. The
// entry is a place in the play order and trackNumber is the track on the disc: with the order 3,
// 1, 2, entry 1 is track 3, so its length is 40'000 ms. Where entry is 0, trackNumber and lengthMs
// are not compared.
struct ViewCase {
    const char* name;
    std::vector<std::int64_t> disc;
    Steps steps;
    PlaybackStatus status;
    int entry;  // 0: no track
    int trackNumber;
    long long lengthMs;
    bool canPlay, canPause, canSeek, canGoNext, canGoPrevious;
};

// GoogleTest finds this through the namespace of ViewCase, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteViewOf : public ::testing::TestWithParam<ViewCase> {};

TEST_P(RemoteViewOf, State) {
    const ViewCase& c = GetParam();
    // Remembered order 3, 1, 2 for the disc of 20, 30 and 40 s.
    RemoteRig rig(c.disc, {"01:30:00  3- 1- 2"});
    // The load has to come before the steps, since it reads the disc and cues the order. The
    // stored line is matched by total length: 20 + 30 + 40 s is 90 s, hence 01:30:00.
    rig.vantor.FormLoad();
    c.steps(rig);

    const RemoteView view = ViewOf(rig.vantor);
    EXPECT_EQ(view.status, c.status);
    if (c.entry == 0) {
        EXPECT_FALSE(view.track.has_value());
    } else {
        // ASSERT, not EXPECT, because the lines below dereference the track and must not run on an
        // empty optional.
        ASSERT_TRUE(view.track.has_value());
        EXPECT_EQ(view.track->entry, c.entry);
        EXPECT_EQ(view.track->trackNumber, c.trackNumber);
        EXPECT_EQ(view.track->lengthMs, c.lengthMs);
        // Label8 shows the track number and not the entry, so this ties the remote's view to what
        // the window shows.
        EXPECT_EQ(rig.form().Label8.caption, std::to_string(c.trackNumber));
    }
    EXPECT_EQ(view.canPlay, c.canPlay);
    EXPECT_EQ(view.canPause, c.canPause);
    EXPECT_EQ(view.canSeek, c.canSeek);
    EXPECT_EQ(view.canGoNext, c.canGoNext);
    EXPECT_EQ(view.canGoPrevious, c.canGoPrevious);
}

// The three lengths differ, so a length alone tells which track was reported.
const std::vector<std::int64_t> kDisc{20, 30, 40};
const Steps kNothing = [](RemoteRig&) {};
const Steps kPlay = [](RemoteRig& rig) {
    rig.vantor.Command4Click();
    rig.tick(2000);
};
// cdpauseClick is a toggle: one click after kPlay pauses, and the Resumed case clicks once more to
// play on.
const Steps kPause = [](RemoteRig& rig) {
    kPlay(rig);
    rig.vantor.cdpauseClick();
};

using S = PlaybackStatus;
// The five flags at the end of a row are play, pause, seek, next and previous, in that order.
// Seeking is expected only in the rows that are Playing; next is off at the last entry and
// previous at the first. The names become parts of test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteViewOf,
    ::testing::Values(
        // Loaded: the first entry of the remembered order is cued, nothing plays.
        ViewCase{"Loaded", kDisc, kNothing, S::Stopped, 1, 3, 40'000, true, false, false, false,
                 false},
        ViewCase{"NoDisc", {}, kNothing, S::Stopped, 0, 0, 0, false, false, false, false, false},
        ViewCase{"Playing", kDisc, kPlay, S::Playing, 1, 3, 40'000, true, true, true, true, false},
        ViewCase{"PlayingTheSecondEntry", kDisc,
                 [](RemoteRig& rig) {
                     kPlay(rig);
                     // The argument is an entry, not a track: entry 2 of 3, 1, 2 is track 1, which
                     // lasts 20 s.
                     rig.vantor.Command1Click(2);
                 },
                 S::Playing, 2, 1, 20'000, true, true, true, true, true},
        ViewCase{"PlayingTheLastEntry", kDisc,
                 [](RemoteRig& rig) {
                     kPlay(rig);
                     // Entry 3 is track 2, 30 s long, and nothing follows it, so canGoNext turns
                     // false.
                     rig.vantor.Command1Click(3);
                 },
                 S::Playing, 3, 2, 30'000, true, true, true, false, true},
        ViewCase{"Paused", kDisc, kPause, S::Paused, 1, 3, 40'000, true, true, false, true, false},
        ViewCase{"Resumed", kDisc,
                 [](RemoteRig& rig) {
                     kPause(rig);
                     rig.vantor.cdpauseClick();
                 },
                 S::Playing, 1, 3, 40'000, true, true, true, true, false},
        ViewCase{"Stopped", kDisc,
                 [](RemoteRig& rig) {
                     kPlay(rig);
                     // Unlike the end of the list, Stop keeps entry 1 cued, so a track is still
                     // reported.
                     rig.vantor.cdstopClick();
                 },
                 S::Stopped, 1, 3, 40'000, true, false, false, false, false},
        // The Pause menu still reads "&Resume", and resumes from where Stop left the disc.
        ViewCase{"PausedThenStopped", kDisc,
                 [](RemoteRig& rig) {
                     kPause(rig);
                     rig.vantor.cdstopClick();
                 },
                 S::Paused, 1, 3, 40'000, true, true, false, true, false},
        ViewCase{"TheListHasEnded", kDisc,
                 [](RemoteRig& rig) {
                     kPlay(rig);
                     // Starting from the last entry leaves only one track to play out before the
                     // list ends.
                     rig.vantor.Command1Click(3);
                     // An empty Label8 marks the end of the list. The limit of 80 ticks makes a
                     // list that never ends fail the checks instead of hanging the test.
                     for (int i = 0; i < 80 && !rig.form().Label8.caption.empty(); ++i) rig.tick();
                 },
                 S::Stopped, 0, 0, 0, true, false, false, false, false},
        ViewCase{"TheDiscWasTakenOut", kDisc,
                 [](RemoteRig& rig) {
                     kPlay(rig);
                     rig.disc.remove();
                     // The view is read only after a tick, which lets the player notice that the
                     // disc has gone.
                     rig.tick();
                 },
                 S::Stopped, 0, 0, 0, false, false, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The bus names the entry by the disc's titles, and a jump changes them with the track.
TEST(RemoteViewTitles, AreThoseOfTheTrackNowCuedOrPlaying) {
    // No order is stored for this disc, so entries and tracks have the same numbers here.
    RemoteRig rig({20, 30, 40});
    // Three degrees of detail: track 1 has a title and an artist, track 2 a title but an empty
    // artist, and track 3 no titles at all. The last two must fall back to the disc's artist,
    // while the missing title stays empty.
    rig.titles.titles = {{"Night Drive", "The Tapes"},
                         {{1, {"Headlights", "Ann"}}, {2, {"Dawn", ""}}}};
    rig.vantor.FormLoad();
    ASSERT_TRUE(rig.remote.view().track.has_value());
    RemoteTrack track = *rig.remote.view().track;
    EXPECT_EQ(track.title, "Headlights");
    EXPECT_EQ(track.artists, std::vector<std::string>{"Ann"});
    EXPECT_EQ(track.album, "Night Drive");

    rig.vantor.Command4Click();
    // The result is dropped on purpose: the call takes in what Play changed, so the next one names
    // only what the jump changed.
    rig.remote.changes();
    rig.vantor.Command1Click(2);
    // CanGoNext is not named, because it was true at entry 1 and is still true at entry 2 of 3.
    EXPECT_EQ(rig.remote.changes().properties,
              std::vector<std::string>({"Metadata", "CanGoPrevious"}));
    track = *rig.remote.view().track;
    EXPECT_EQ(track.title, "Dawn");
    EXPECT_EQ(track.artists, std::vector<std::string>{"The Tapes"});

    rig.vantor.Command1Click(3);
    track = *rig.remote.view().track;
    EXPECT_EQ(track.title, "");
    EXPECT_EQ(track.artists, std::vector<std::string>{"The Tapes"});
    EXPECT_EQ(track.album, "Night Drive");
}

TEST(RemoteViewTitles, ADiscWithoutTitlesGivesNone) {
    RemoteRig rig({20, 30});
    rig.vantor.FormLoad();
    const RemoteTrack track = *rig.remote.view().track;
    EXPECT_EQ(track.title, "");
    EXPECT_TRUE(track.artists.empty());
    EXPECT_EQ(track.album, "");
}

// Each call to changes() compares with the call before it, so the calls form a chain: adding or
// removing one alters what the next must name.
TEST(RemoteChanges, NameWhatChangedSinceTheLastLook) {
    RemoteRig rig({20, 30, 40});
    rig.vantor.FormLoad();
    // This first look sets the starting point, a loaded disc that is not playing.
    rig.remote.changes();
    using Names = std::vector<std::string>;

    rig.vantor.Command4Click();
    MediaRemote::Changes changes = rig.remote.changes();
    // Track 1 was cued already: the track is the same.
    EXPECT_EQ(changes.properties, (Names{"PlaybackStatus", "CanPause", "CanSeek", "CanGoNext"}));
    EXPECT_FALSE(changes.seeked);

    rig.tick();
    // Elapsed time alone is no change of a property, so an ordinary tick names none.
    EXPECT_TRUE(rig.remote.changes().properties.empty());

    rig.vantor.Command1Click(3);
    // The jump from entry 1 to 3 turns next off and previous on at once.
    EXPECT_EQ(rig.remote.changes().properties, (Names{"Metadata", "CanGoNext", "CanGoPrevious"}));

    // A click on the bar in the window is a seek as much as a remote's.
    rig.vantor.Picture1MouseDown(VantorForm::Picture1Width / 2);
    changes = rig.remote.changes();
    EXPECT_TRUE(changes.properties.empty());
    EXPECT_TRUE(changes.seeked);
    // The seek is reported once; a second look without a new seek finds it cleared.
    EXPECT_FALSE(rig.remote.changes().seeked);

    rig.vantor.cdpauseClick();
    // CanPause stays true while paused, so only the status and CanSeek are named.
    EXPECT_EQ(rig.remote.changes().properties, (Names{"PlaybackStatus", "CanSeek"}));

    rig.disc.remove();
    rig.tick();
    // CanSeek and CanGoNext are not in the list because they were already false: the first through
    // the pause, the second at the last entry.
    EXPECT_EQ(rig.remote.changes().properties,
              (Names{"PlaybackStatus", "Metadata", "CanPlay", "CanPause", "CanGoPrevious"}));
}

}  // namespace
}  // namespace vantor
