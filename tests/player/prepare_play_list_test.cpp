// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/StandInPlayer.h"

namespace vantor {
namespace {

// Tracks of 100 s, 101 s, ... 113 s: a 14-track disc 24:51 long.
std::vector<int> FourteenTracks() {
    std::vector<int> seconds;
    seconds.reserve(14);
    // Track n, counted from 1, lasts 99 + n seconds: track 5 is 104 s (1:44) and track 12 is 111
    // s. No two lengths are equal, so an expected time also tells which track was read.
    for (int t = 0; t < 14; ++t) seconds.push_back(100 + t);
    return seconds;
}
// The lengths add up to 14 * 100 + 91 = 1491 s, which is 24:51. A stored line is this
// eight-character key with the list directly behind it, so the tests build lines by plain
// concatenation.
constexpr const char* kFourteenKey = "24:51:00";

// One list put into Label2 and what the form and state must hold once it is prepared. The expected
// texts are written out by hand rather than computed, so they also pin the padding.
struct ProgrammedCase {
    const char* list;
    std::vector<int> tracks;  // lengths of the disc's tracks, s
    // Track numbers in the order they play, without the list's padding.
    std::vector<int> order;
    std::string total;        // Label7
    std::string firstLength;  // Label3
    // Time left after the first entry: for 5, 3, 12 it is 317 - 104 = 213 s, shown as 3:33. The
    // expected text is empty for "  1", where nothing follows, and also for "  2- 1", where 45 s
    // follow.
    std::string rest;         // Label10
};

TEST(PreparePlayList, ProgrammedListBecomesThePlayOrder) {
    // An entry takes three characters: a space or "-" and then the track number padded to two. The
    // last entry may be cut short: "-1" still counts as track 1, while a lone "-" adds no entry.
    const ProgrammedCase cases[] = {
        {"  5- 3-12",
         FourteenTracks(),
         {5, 3, 12},
         "Total time:    5:17",
         "1:44",
         "  Total time for all songs after this one  3:33"},
        {"  1", {45, 30}, {1}, "Total time:    :45", ":45", ""},
        {"  2- 1", {45, 30}, {2, 1}, "Total time:    1:15", ":30", ""},
        // Lengths that are not a multiple of 3 are read by the same rule.
        {"  5- 3-1",
         FourteenTracks(),
         {5, 3, 1},
         "Total time:    5:06",
         "1:44",
         "  Total time for all songs after this one  3:22"},
        {"  5- 3-",
         FourteenTracks(),
         {5, 3},
         "Total time:    3:26",
         "1:44",
         "  Total time for all songs after this one  1:42"},
    };
    for (const ProgrammedCase& c : cases) {
        SCOPED_TRACE(c.list);
        StandInPlayer player(TracksOfSeconds(c.tracks));
        player.vantor.FormLoad();
        // The list goes in after FormLoad, which has already prepared the disc once, so
        // Command4Click has to prepare it again from this caption.
        player.vantor.form().Label2.caption = c.list;
        player.vantor.Command4Click();
        const VantorForm& form = player.vantor.form();
        const PlayerState& state = player.vantor.state();

        std::vector<std::string> captions;
        for (int track : c.order) captions.push_back(std::to_string(track));
        EXPECT_EQ(VisibleCaptions(form), captions);
        EXPECT_EQ(state.EntryCount, static_cast<int>(c.order.size()));
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            // PlayOrder is counted from 1 and the expected vector from 0, hence the shift by one.
            EXPECT_EQ(state.PlayOrder[i + 1], c.order[i]) << "entry " << i + 1;
        }
        EXPECT_EQ(form.Label7.caption, c.total);
        EXPECT_FALSE(form.Label6.visible);
        EXPECT_EQ(form.Label8.caption, std::to_string(c.order[0]));
        EXPECT_EQ(form.Label3.caption, c.firstLength);
        EXPECT_EQ(form.Label10.caption, c.rest);
        EXPECT_EQ(form.Label1.caption, "Playing track");
        // The track window of the first entry.
        long long start = 0;
        // The first entry's start is the sum of all tracks before it on the disc, not before it in
        // the list. For track 5 that is 100 + 101 + 102 + 103 = 406 s, so Label12 reads 406000.
        for (std::size_t t = 1; t < static_cast<std::size_t>(c.order[0]); ++t)
            start += c.tracks[t - 1] * 1000LL;
        EXPECT_EQ(form.Label12.caption(), std::to_string(start));
        // The window ends where the next track on the disc begins, whatever entry the list plays
        // next.
        EXPECT_EQ(form.Label4.caption(), state.TrackStart[c.order[0] + 1]);
    }
}

// The new list replaces the line stored under the same key instead of adding a second one, and
// goes in front of the other discs' lines. SaveMode is not set here, so the test relies on the
// value in place after loading.
TEST(PreparePlayList, ProgrammedListIsRememberedFirstWhenSaveModeIs2) {
    StandInPlayer player(TracksOfSeconds(FourteenTracks()));
    player.memoryStore.lines = {"11:11:11  1- 2", std::string(kFourteenKey) + "  9"};
    player.vantor.FormLoad();
    player.vantor.form().Label2.caption = "  5- 3-12";
    player.vantor.Command4Click();

    EXPECT_EQ(
        player.memoryStore.lines,
        (std::vector<std::string>{std::string(kFourteenKey) + "  5- 3-12", "11:11:11  1- 2"}));
}

TEST(PreparePlayList, ListsLongerThan52EntriesPlayTheFirst52) {
    StandInPlayer player(TracksOfSeconds(FourteenTracks()));
    player.vantor.FormLoad();
    std::string list = "  1";
    // Each pass appends one three-character entry, giving 60 in all. The numbers run through 1 to
    // 9, tracks the disc has, so only the count goes beyond a limit.
    for (int i = 1; i < 60; ++i) list += "- " + std::to_string(i % 9 + 1);
    player.vantor.form().Label2.caption = list;
    player.vantor.Command4Click();

    EXPECT_EQ(player.vantor.state().EntryCount, kMaxTracks);
    EXPECT_EQ(VisibleButtons(player.vantor.form()).size(), static_cast<std::size_t>(kMaxTracks));
    // The last button holds the 52nd entry, made in the pass with i = 51: 51 % 9 + 1 = 7. This
    // shows that the tail was dropped and not the head.
    EXPECT_EQ(player.vantor.form().Command1[52].caption, std::to_string(51 % 9 + 1));
}

TEST(PreparePlayList, TrackNumbersBeyondTheTablesAddNothing) {
    // A hand-edited store can name any number; such an entry has no length, and the cue passes
    // over it to the first entry the disc has.
    StandInPlayer player(TracksOfSeconds({100, 200, 300}));
    player.memoryStore.lines = {"10:00:00 99- 1"};
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();

    // Track 99 keeps its button and its place in the list, so track 1 is entry 2: Label8 shows a
    // track number, CurrentEntry a position in the list. The total counts only track 1's 100 s.
    EXPECT_EQ(VisibleCaptions(form), (std::vector<std::string>{"99", "1"}));
    EXPECT_EQ(form.Label7.caption, "Total time:    1:40");
    EXPECT_EQ(form.Label8.caption, "1");
    EXPECT_EQ(form.Label3.caption, "1:40");
    EXPECT_EQ(player.vantor.state().CurrentEntry, 2);
}

// FormLoad alone is enough to find the line by the disc's key, show its list and store it again in
// front. The other lines keep their order among themselves.
TEST(PreparePlayList, RememberedListIsShownAndMovedToTheFront) {
    StandInPlayer player(TracksOfSeconds(FourteenTracks()));
    player.memoryStore.lines = {"11:11:11  1- 2", std::string(kFourteenKey) + "  7-14- 2",
                                "22:22:22 10"};
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();

    EXPECT_EQ(form.Label2.caption, "  7-14- 2");
    EXPECT_FALSE(form.Label2.visible);  // a remembered list does not open editing
    EXPECT_EQ(VisibleCaptions(form), (std::vector<std::string>{"7", "14", "2"}));
    EXPECT_EQ(player.vantor.state().EntryCount, 3);
    EXPECT_EQ(form.Label8.caption, "7");
    EXPECT_EQ(form.Label7.caption, "Total time:    5:20");  // 106 + 113 + 101 s
    EXPECT_EQ(player.memoryStore.lines,
              (std::vector<std::string>{std::string(kFourteenKey) + "  7-14- 2", "11:11:11  1- 2",
                                        "22:22:22 10"}));
}

TEST(PreparePlayList, RememberedListIsNotRewrittenWhenSaveModeIs0) {
    StandInPlayer player(TracksOfSeconds(FourteenTracks()));
    player.vantor.FormLoad();
    // Another disc's list was saved since, so this disc's line is no longer first.
    player.memoryStore.lines = {"11:11:11  1- 2", std::string(kFourteenKey) + "  7-14- 2"};
    // The store is filled only after FormLoad, since loading with these lines would already have
    // moved this disc's line to the front. The copy proves that the order now stays as it is.
    const std::vector<std::string> lines = player.memoryStore.lines;
    player.vantor.state().SaveMode = 0;
    player.vantor.form().Label2.caption.clear();  // as a rescan leaves it
    const int savesBefore = player.memoryStore.saves;
    // Drops the commands sent while loading, so that the count below covers Command4Click alone.
    player.channel.clear();
    player.vantor.Command4Click();

    EXPECT_EQ(player.memoryStore.saves, savesBefore);
    EXPECT_EQ(player.memoryStore.lines, lines);
    EXPECT_EQ(player.vantor.form().Label2.caption, "  7-14- 2");
    EXPECT_EQ(VisibleCaptions(player.vantor.form()), (std::vector<std::string>{"7", "14", "2"}));
    // One length query for the lookup, none for a save.
    const auto sent = player.channel.commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "status cd length"), 1);
}

TEST(PreparePlayList, WithoutAListTheDiscPlaysInItsOwnOrder) {
    StandInPlayer player(TracksOfSeconds({100, 200, 300}));
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();
    const PlayerState& state = player.vantor.state();

    EXPECT_EQ(VisibleCaptions(form), (std::vector<std::string>{"1", "2", "3"}));
    // The whole table is filled with its own indexes, beyond the three tracks of the disc.
    // EntryCount is what limits the entries.
    for (int i = 1; i <= kMaxTracks; ++i) EXPECT_EQ(state.PlayOrder[i], i);
    EXPECT_EQ(state.EntryCount, 3);
    EXPECT_EQ(form.Label7.caption, "Total time:    10:00");
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_EQ(form.Label2.caption, "");
    EXPECT_FALSE(form.Label6.visible);
    EXPECT_EQ(form.Label8.caption, "1");
    EXPECT_EQ(form.Label3.caption, "1:40");
    // 200 + 300 = 500 s follow the first track, shown as 8:20.
    EXPECT_EQ(form.Label10.caption, "  Total time for all songs after this one  8:20");
    EXPECT_EQ(form.Label12.caption(), "0");
    EXPECT_EQ(form.Label4.caption(), "100000");
    // The disc's own order is not worth a line in the store: only a list is saved.
    EXPECT_EQ(player.memoryStore.saves, 0);
    EXPECT_TRUE(player.memoryStore.lines.empty());
}

TEST(PreparePlayList, CuesTheFirstEntryWithTheDeviceCommandsInOrder) {
    StandInPlayer player(TracksOfSeconds({100, 200, 300}));
    player.memoryStore.lines = {"10:00:00  3- 1"};
    player.vantor.FormLoad();

    const std::vector<std::string> sent = player.channel.commands();
    // The seek needs the tmsf format, in which 3:00 means track 3 at minute 0, while the position
    // is asked for in ms. The sequence must end in tmsf again, the format the next track-based
    // command expects.
    const std::vector<std::string> expected = {
        "status cd length",  // the lookup
        "status cd length",  // the save of the remembered list
        "close cd",
        "open cdaudio alias cd",
        "set cd time format tmsf",
        "seek cd to 3:00",
        "set cd time format ms",
        "status cd position",
        "set cd time format tmsf",
        "set cd time format ms",
        "set cd time format tmsf",
    };
    // Only the tail is compared, so commands sent earlier in loading may vary. This has to be an
    // ASSERT: with fewer commands the iterator below would point before the start of the vector.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.end() - std::ssize(expected), sent.end()), expected);
    EXPECT_EQ(player.vantor.form().Label12.caption(), "300000");
    EXPECT_EQ(player.vantor.form().Label3.caption, "5:00");
    EXPECT_EQ(player.vantor.form().Label10.caption,
              "  Total time for all songs after this one  1:40");
}

TEST(PreparePlayList, EmptyDriveShowsTheNoDiscMessage) {
    StandInPlayer player({});
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();

    EXPECT_TRUE(form.Label6.visible);
    EXPECT_EQ(form.Label6.caption,
              " There is no audio CD in your drive or another CD player is on");
    EXPECT_EQ(form.Label7.caption, "");
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_TRUE(VisibleButtons(form).empty());
    EXPECT_EQ(form.Label8.caption, "1");
    EXPECT_EQ(form.Label3.caption, ":00");
    EXPECT_EQ(form.Label10.caption, "");
    // The store is consulted even without a disc, but nothing is written to it.
    EXPECT_EQ(player.memoryStore.loads, 1);
    EXPECT_EQ(player.memoryStore.saves, 0);
    // Beside the form's own text, why: the device's answer the disc's length would have been.
    EXPECT_EQ(form.noDiscReason, player.vantor.state().DiscId);
    EXPECT_EQ(form.noDiscReason,
              "There is no readable audio disc in the drive: the drive is empty");
}

TEST(PreparePlayList, NoReasonIsShownWithADisc) {
    StandInPlayer player({});
    player.vantor.FormLoad();
    // Makes sure there is a reason to clear, or the checks after the insertion would prove
    // nothing.
    ASSERT_FALSE(player.vantor.form().noDiscReason.empty());
    player.disc.insert(TracksOfSeconds({100, 200}));
    // The tick is what notices the change of disc; inserting it alone does not update the form.
    player.vantor.Timer1Tick();
    EXPECT_FALSE(player.vantor.form().Label6.visible);
    EXPECT_EQ(player.vantor.form().noDiscReason, "");

    player.disc.remove();
    player.vantor.Timer1Tick();
    player.vantor.form().Label2.caption = "  1";  // a list programmed with no disc
    player.vantor.Command4Click();
    // The drive is still empty here, yet preparing a programmed list hides Label6, and the reason
    // must go with it.
    EXPECT_FALSE(player.vantor.form().Label6.visible);
    EXPECT_EQ(player.vantor.form().noDiscReason, "");
}

// A stored line the track buttons could not have written is no play list: the disc plays in its
// own order, the player says so once on its log, and the line stays in the store as it was.
TEST(PreparePlayList, RememberedLineThatIsNoPlayListIsLeftAlone) {
    struct Case {
        const char* list;
        bool isList;
    };
    // A remembered line is held to a stricter form than a list in Label2: "  7-14-" is refused,
    // though a programmed list may end in "-". "  7-14- 2 " fails for its tenth character, as
    // complete entries give a multiple of three, and "\t 7" has the right length but the wrong
    // padding.
    const Case cases[] = {
        {"  7-14- 2", true},
        {" 12", true},
        {"  7- 9-99", true},  // tracks the disc lacks are passed over when played
        {",\"quoted, with comma\"", false},
        {"  7-14-", false},
        {"  7x14", false},
        {" ab", false},
        {"  7-14- 2 ", false},
        {"\t 7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        StandInPlayer player(TracksOfSeconds(FourteenTracks()));
        const std::vector<std::string> lines = {"11:11:11  1- 2",
                                                std::string(kFourteenKey) + c.list};
        player.memoryStore.lines = lines;
        std::ostringstream log;
        // The log is attached before FormLoad because the stored line is first read there.
        player.vantor.logTo(log);
        player.vantor.FormLoad();
        player.vantor.Command4Click();  // prepares again, with the store's line once more
        const VantorForm& form = player.vantor.form();

        if (c.isList) {
            EXPECT_EQ(form.Label2.caption, c.list);
            // Track 99 is not on the disc, but the line is well formed, so nothing is logged for
            // it either.
            EXPECT_EQ(log.str(), "");
            continue;
        }
        EXPECT_EQ(form.Label2.caption, "");
        EXPECT_EQ(VisibleButtons(form).size(), 14u);
        EXPECT_EQ(form.Label8.caption, "1");
        EXPECT_EQ(form.Label7.caption, "Total time:    24:51");
        EXPECT_EQ(player.memoryStore.lines, lines);
        const std::string said = log.str();
        // The line was met twice, in FormLoad and in Command4Click, but one newline means that it
        // was reported once.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("24:51:00"), std::string::npos) << said;
        EXPECT_NE(said.find("is not a play list"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace vantor
