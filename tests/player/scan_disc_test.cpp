// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/StandInPlayer.h"
#include "ui/NumberReading.h"

namespace vantor {
namespace {

// Loads discs of known track lengths through FormLoad and compares the buttons, the recorded
// tables and the commands sent with values worked out here. The helpers build those values: Range
// gives the button numbers with both ends included, Lengths the seconds of each track, and
// ExpectTrackTable checks starts and lengths against them. The tables count tracks from 1, the
// vectors from 0.
std::vector<int> Range(int first, int last) {
    std::vector<int> result;
    for (int i = first; i <= last; ++i) result.push_back(i);
    return result;
}

// Track lengths 100 s, 101 s, ...: each track of a disc is told apart by its length.
std::vector<int> Lengths(int tracks) {
    std::vector<int> seconds;
    seconds.reserve(static_cast<std::size_t>(tracks));
    for (int t = 0; t < tracks; ++t) seconds.push_back(100 + t);
    return seconds;
}

// What the scan must have recorded for a disc of these track lengths (in seconds).
void ExpectTrackTable(const PlayerState& state, const std::vector<int>& seconds) {
    // Starts are running sums kept as text in milliseconds, while lengths are numbers. For 30 and
    // 40 s the starts are "0" and "30000" and the lengths 30000 and 40000.
    long long start = 0;
    for (int t = 1; t <= static_cast<int>(seconds.size()); ++t) {
        EXPECT_EQ(state.TrackStart[t], std::to_string(start)) << "start of track " << t;
        const long long length = seconds[static_cast<std::size_t>(t - 1)] * 1000LL;
        EXPECT_EQ(state.TrackLength[t], length) << "length of track " << t;
        start += length;
    }
}

TEST(ScanDisc, ShowsOneButtonPerTrackAndRecordsStartsAndLengths) {
    // Discs of 52 tracks and more are left to FindsTheEndOfTrack52.
    for (int tracks : {1, 2, 15, 51}) {
        SCOPED_TRACE(std::to_string(tracks) + " tracks");
        const std::vector<int> seconds = Lengths(tracks);
        StandInPlayer player(TracksOfSeconds(seconds));
        player.vantor.FormLoad();
        const PlayerState& state = player.vantor.state();
        const VantorForm& form = player.vantor.form();

        EXPECT_EQ(VisibleButtons(form), Range(1, tracks));
        // Runs over every button, not just the visible ones: the hidden ones keep their numbers as
        // captions too.
        for (int i = 1; i <= kMaxTracks; ++i) {
            EXPECT_EQ(form.Command1[i].caption, std::to_string(i)) << "button " << i;
        }
        EXPECT_EQ(state.EntryCount, tracks);
        ExpectTrackTable(state, seconds);
        // The place after the last track holds the end of the disc. For two tracks of 100 and 101
        // s, TrackStart[3] is "201000".
        long long end = 0;
        for (int s : seconds) end += s * 1000LL;
        EXPECT_EQ(state.TrackStart[tracks + 1], std::to_string(end)) << "the disc's end";
    }
}

TEST(ScanDisc, SendsTheProbesInOrder) {
    StandInPlayer player(TracksOfSeconds({100, 200}));
    player.vantor.FormLoad();

    std::vector<std::string> expected = {"stop cd", "open cdaudio alias cd",
                                         "set cd time format tmsf", "status cd length"};
    // A seek names a track, as in 2:00, which needs the tmsf format, while the start is read in
    // ms. So the format is switched for the reading and switched back before the next seek.
    for (int t = 1; t <= 2; ++t) {
        expected.insert(expected.end(),
                        {"seek cd to " + std::to_string(t) + ":00", "set cd time format ms",
                         "status cd position", "set cd time format tmsf"});
    }
    // Track 3 does not exist, so after its seek fails the length is read as well as the position.
    // This seek is at index 12 of the list: 4 opening commands and 2 tracks of 4 each.
    expected.insert(expected.end(),
                    {"seek cd to 3:00", "set cd time format ms", "status cd position",
                     "status cd length", "set cd time format tmsf"});
    // Once the end is known, the remaining probes are bare seeks with no reading after them.
    for (int t = 4; t <= kMaxTracks; ++t)
        expected.push_back("seek cd to " + std::to_string(t) + ":00");

    const std::vector<std::string> sent = player.channel.commands();
    // The load sequence's own four commands come first, then the scan.
    ASSERT_GE(sent.size(), 4 + expected.size());
    // Only this stretch is compared; commands sent after the scan are left open.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 4, sent.begin() + 4 + std::ssize(expected)),
              expected);
    // The probe of track 3 is the first to fail, and its place takes the disc's end.
    EXPECT_FALSE(player.channel.log()[4 + 12].reply.empty());
    EXPECT_EQ(player.vantor.state().TrackStart[3], "300000");
}

TEST(ScanDisc, FindsTheEndOfTrack52) {
    // The same value must come from two sources: the end of the disc, or the start of a track that
    // gets no button. Lengths run from 100 to 151 s over the first 52 tracks, 6526 s in all, so
    // both cases expect "6526000".
    const struct {
        const char* name;
        int tracks;
    } cases[] = {{"52 tracks: the disc's end", 52}, {"60 tracks: the start of track 53", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> seconds = Lengths(c.tracks);
        StandInPlayer player(TracksOfSeconds(seconds));
        player.vantor.FormLoad();
        const PlayerState& state = player.vantor.state();

        EXPECT_EQ(VisibleButtons(player.vantor.form()), Range(1, 52));
        EXPECT_EQ(state.EntryCount, 52);
        ExpectTrackTable(state, std::vector<int>(seconds.begin(), seconds.begin() + 52));
        long long endOf52 = 0;
        for (std::size_t t = 0; t < 52; ++t) endOf52 += seconds[t] * 1000LL;
        EXPECT_EQ(state.TrackStart[53], std::to_string(endOf52));
        // The track window of the last track, as playing it would take it.
        EXPECT_EQ(
            StrictNumber(state.TrackStart[53]).value() - StrictNumber(state.TrackStart[52]).value(),
            seconds[51] * 1000.0);
    }
}

TEST(ScanDisc, ChangingToADiscWithFewerTracksHidesTheRest) {
    StandInPlayer player(TracksOfSeconds(Lengths(15)));
    player.vantor.FormLoad();
    // A copy, not a reference, because the second load writes into the same state.
    const PlayerState before = player.vantor.state();

    player.disc.insert(TracksOfSeconds({30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    player.vantor.FormLoad();
    const PlayerState& state = player.vantor.state();

    EXPECT_EQ(VisibleButtons(player.vantor.form()), Range(1, 10));
    EXPECT_EQ(state.EntryCount, 10);
    ExpectTrackTable(state, {30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    // The ten lengths add up to 750 s.
    EXPECT_EQ(state.TrackStart[11], "750000");  // the new disc's end
    // Entries past the new disc's end keep what the first disc left there.
    for (int t = 12; t <= 16; ++t) EXPECT_EQ(state.TrackStart[t], before.TrackStart[t]) << t;
    // Lengths are kept from 11 on but starts only from 12, because the end of the disc takes a
    // place among the starts and none among the lengths.
    for (int t = 11; t <= 15; ++t) EXPECT_EQ(state.TrackLength[t], before.TrackLength[t]) << t;
}

TEST(ScanDisc, EmptyDriveShowsNoButtons) {
    StandInPlayer player({});
    player.vantor.FormLoad();
    const PlayerState& state = player.vantor.state();

    EXPECT_TRUE(VisibleButtons(player.vantor.form()).empty());
    EXPECT_EQ(state.EntryCount, 0);
    // With no disc the id is not a time such as 05:00:00 but a text.
    EXPECT_EQ(state.DiscId.substr(0, 1), "T");
    EXPECT_EQ(state.TrackStart[1], state.DiscId);  // the length query's error text
}

TEST(ScanDisc, RescanReturnsTheWindowToNotPlaying) {
    StandInPlayer player(TracksOfSeconds({100, 200, 300}));
    player.vantor.FormLoad();
    // References, so the checks after the second load read the same form and state that are
    // changed here.
    VantorForm& form = player.vantor.form();
    PlayerState& state = player.vantor.state();
    // As playback would leave them.
    form.Label1.visible = true;
    form.Label9.caption = "1:23";
    form.Label10.visible = true;
    form.Command2.caption = "Forward";
    form.Command3.caption = "Rewind";
    state.PlayState = 1;
    // Entry 3 does not exist on the two-track disc loaded next, so a value left over would point
    // past its end.
    state.CurrentEntry = 3;
    state.HoldFlag = 1;
    state.SaveMode = 0;

    player.disc.insert(TracksOfSeconds({100, 200}));
    player.vantor.FormLoad();

    EXPECT_FALSE(form.Label1.visible);
    EXPECT_EQ(form.Label9.caption, "");
    EXPECT_FALSE(form.Label10.visible);
    EXPECT_EQ(form.Command2.caption, "Clear");
    EXPECT_EQ(form.Command3.caption, "<");
    EXPECT_EQ(state.PlayState, 0);
    EXPECT_EQ(state.CurrentEntry, 1);
    EXPECT_EQ(state.HoldFlag, 1);  // the scan leaves it alone
    // The id follows the new disc: 100 + 200 s is five minutes.
    EXPECT_EQ(state.DiscId, "05:00:00");
}

}  // namespace
}  // namespace vantor
