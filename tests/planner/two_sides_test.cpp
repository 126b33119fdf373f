// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "fakes/BruteForceFill.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/TempFolder.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SongLengths.h"
#include "planner/TwoSides.h"

namespace vantor {
namespace {

// Checks how songs are split over two equal sides, first in the solver and then through the
// planner's menu item. SplitTwoSides and SplitTwoSidesBySearch are held against brute-force
// answers, given as one bit mask of songs per side; this helper turns the solver's song indexes
// into masks and compares songs and seconds. Further tests cover ties, lists too large to work
// out, and stopping. The planner tests queue the fake dialogs' answers before the click, then look
// at the report, the list, the written file and the long work that was started.
void ExpectSplit(const std::optional<TwoSides>& sides, const std::vector<long long>& lengths,
                 BruteSides expected) {
    ASSERT_TRUE(sides.has_value());
    EXPECT_EQ(MaskOf(sides->sideA.songs), expected.sideA);
    EXPECT_EQ(MaskOf(sides->sideB.songs), expected.sideB);
    EXPECT_EQ(sides->sideA.seconds, MaskSeconds(lengths, expected.sideA));
    EXPECT_EQ(sides->sideB.seconds, MaskSeconds(lengths, expected.sideB));
}

TEST(TwoSides, EqualsTheBruteForceOnRandomSmallLists) {
    // A fixed seed, so a trial number printed by a failure names the same list on the next run.
    std::mt19937 random(19790101);
    int boundNotEnough = 0;
    for (int trial = 0; trial < 2500; ++trial) {
        const auto n = static_cast<std::size_t>(1 + Below(random, 11));
        const long long side = 1 + Below(random, 60);
        std::vector<long long> lengths(n);
        // Short songs, songs near half and a third of a side (few fit, the bound often fails),
        // multiples of 7 (sums with gaps), any length.
        const long long kind = Below(random, 5);
        for (long long& length : lengths) {
            if (kind == 0)
                length = Below(random, 20);
            if (kind == 1)
                length = side / 2 + Below(random, 5) - 2;
            if (kind == 2)
                length = side / 3 + Below(random, 7) - 3;
            if (kind == 3)
                length = 7 * Below(random, 9);
            if (kind == 4)
                length = Below(random, side + 5);
            // The kinds built around a part of the side can fall below zero: for a side of 1, 1 /
            // 2 + 0 - 2 is -2. Such lengths are raised to 0, which is a valid song length here.
            length = std::max(length, 0LL);
        }
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", side " << side);
        const BruteSides expected = BruteTwoSidesBySideA(lengths, side);
        {
            SCOPED_TRACE("SplitTwoSides");
            ExpectSplit(SplitTwoSides(lengths, side), lengths, expected);
        }
        {
            // Called directly as well, because SplitTwoSides may find its answer without the
            // search, and the search would then go unchecked on that list.
            SCOPED_TRACE("SplitTwoSidesBySearch");
            ExpectSplit(SplitTwoSidesBySearch(lengths, side), lengths, expected);
        }
        // Lists where the best fill of both sides' seconds is not the answer: there the split
        // had to search.
        std::vector<long long> fit = lengths;
        // A song longer than one side can still fit in the seconds of both. With a side of 10, a
        // song of 15 fits in 20, so it is set to 21 to keep it out of the combined fill.
        for (long long& length : fit) length = length > side ? 2 * side + 1 : length;
        // Compares the songs of the best single fill of both sides' seconds with the songs
        // actually placed. They differ when those songs cannot be divided between two sides, or
        // when nothing but a different choice can.
        if (BruteBestFill(fit, 2 * side) != (expected.sideA | expected.sideB))
            ++boundNotEnough;
    }
    // Guards the test itself: if the random lists were changed so that this seldom happened, the
    // comparisons above would still pass while hardly testing the hard case.
    EXPECT_GT(boundNotEnough, 200) << "the lists hardly reach the search";
}

TEST(TwoSides, TwentySongsSplitAcrossTwo45MinuteSidesAsTheBruteForceDoes) {
    // 1:58:00 of songs, so some must stay off.
    const std::vector<long long> lengths = {372, 255, 498, 181, 624, 307, 266, 443, 215, 389,
                                            512, 198, 333, 281, 457, 239, 590, 168, 402, 350};
    const BruteSides expected = BruteTwoSidesBySideA(lengths, 2700);
    // Both sides come out completely full, so 1,680 of the 7,080 seconds stay off. This pins the
    // brute-force answer before the solver is compared with it.
    EXPECT_EQ(MaskSeconds(lengths, expected.sideA | expected.sideB), 5400);
    ExpectSplit(SplitTwoSides(lengths, 2700), lengths, expected);
    ExpectSplit(SplitTwoSidesBySearch(lengths, 2700), lengths, expected);
}

TEST(TwoSides, TheBruteForcesAgree) {
    // The tests above rest on the brute force by side A; here it meets the one that tries every
    // placement.
    std::mt19937 random(7);
    // With three places for a song, side A, side B or neither, ten songs already mean 59,049
    // placements, so the lists are kept short.
    for (int trial = 0; trial < 300; ++trial) {
        const auto n = static_cast<std::size_t>(1 + Below(random, 10));
        const long long side = 1 + Below(random, 40);
        std::vector<long long> lengths(n);
        // Lengths may go past the side, so songs that can never be placed are covered too.
        for (long long& length : lengths) length = Below(random, side + 3);
        const BruteSides byPlacement = BruteTwoSidesByPlacement(lengths, side);
        const BruteSides bySideA = BruteTwoSidesBySideA(lengths, side);
        EXPECT_EQ(byPlacement.sideA, bySideA.sideA) << "trial " << trial;
        EXPECT_EQ(byPlacement.sideB, bySideA.sideB) << "trial " << trial;
    }
}

TEST(TwoSides, TiesAreBrokenInTheirOrder) {
    // In the first case the best fill of 100 seconds is 30 + 30 + 25 = 85, but no two of those
    // songs share a side of 50. The answer is 30 + 20 beside 30, which is 80 in all. The sides
    // hold positions in the list, counted from 0.
    const struct {
        const char* why;
        std::vector<long long> lengths;
        long long side;
        std::vector<std::size_t> sideA;
        std::vector<std::size_t> sideB;
    } cases[] = {
        {"least left over, though the bound's songs cannot be split",
         {30, 30, 25, 20},
         50,
         {0, 3},
         {1}},
        // 5 + 5 beside 10, not 10 beside 10; then song 0 before song 3, and on side A.
        {"more songs among equal totals", {10, 5, 5, 10}, 10, {0}, {1, 2}},
        {"the placed songs first in list order", {5, 5, 5, 5, 5}, 10, {0, 1}, {2, 3}},
        {"side A the fuller", {3, 7, 4}, 10, {1, 0}, {2}},
        // 4 + 6 on each side either way: side A takes song 0.
        {"side A's songs first in list order", {4, 6, 6, 4}, 10, {0, 1}, {2, 3}},
        {"songs longer than a side are never placed", {11, 4}, 10, {1}, {}},
        {"nothing fits", {11, 12}, 10, {}, {}},
    };
    // A copy of each case, because its side A is sorted below and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.why);
        // The solver returns a side's songs in list order, so an expectation written as 1, 0 has
        // to be sorted before it can match.
        std::sort(c.sideA.begin(), c.sideA.end());
        const std::optional<TwoSides> sides = SplitTwoSides(c.lengths, c.side);
        ASSERT_TRUE(sides.has_value());
        EXPECT_EQ(sides->sideA.songs, c.sideA);
        EXPECT_EQ(sides->sideB.songs, c.sideB);
        // The answers written by hand are checked against the exhaustive brute force too, so a
        // wrong entry in the table does not pass as a rule.
        const BruteSides brute = BruteTwoSidesByPlacement(c.lengths, c.side);
        EXPECT_EQ(MaskOf(sides->sideA.songs), brute.sideA);
        EXPECT_EQ(MaskOf(sides->sideB.songs), brute.sideB);
    }
}

// Songs of 2:00 to 7:00 as list lines.
std::vector<std::string> ListOf(std::size_t count) {
    // Seeded anew on each call, so the same count gives the same list, and a longer list begins
    // with the songs of a shorter one.
    std::mt19937 random(7);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        // The remainder runs from 0 to 300, which gives 120 to 420 seconds.
        const auto seconds = static_cast<long long>(120 + random() % 301);
        char line[48];
        std::snprintf(line, sizeof line, "\t%lld:%02lld\tSong %zu", seconds / 60, seconds % 60,
                      i + 1);
        lines.emplace_back(line);
    }
    return lines;
}

// Whether the search fits is told from the lengths alone; where it does not, SplitTwoSides works
// nothing out (the search it ran used to give up only after half a minute).
TEST(TwoSides, TellsUpFrontWhetherTheBoundFits) {
    struct Case {
        std::size_t songs;
        long long side;
        bool fits;
    };
    // Both numbers matter: 20,000 songs fit with a side of 2,700 seconds but not with one of
    // 20,000, and 2,000 songs are refused when the side is 2,000,000.
    const Case cases[] = {
        {2000, 2700, true},
        {20000, 2700, true},
        {2000, 2'000'000, false},
        {20000, 20'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.songs) + " songs, side " + std::to_string(c.side));
        const SongLengths songs = ReadSongLengths(ListOf(c.songs), 0);
        EXPECT_EQ(TwoSidesFit(songs.seconds, c.side), c.fits);
        if (!c.fits) {
            // Where the check says no, the split must come back empty, which callers have to tell
            // apart from a split with two empty sides.
            EXPECT_FALSE(SplitTwoSides(songs.seconds, c.side).has_value());
        }
    }
    // In the lengths' units: minutes, for songs of whole minutes.
    const std::vector<long long> minutes(2000, 180);
    // The same count and side are refused above for songs of odd seconds. Here the lengths share
    // the unit of 60 seconds, so the side is only about 33,333 units long.
    EXPECT_TRUE(TwoSidesFit(minutes, 2'000'000));
}

TEST(TwoSides, AStopAskedForEndsTheWorkWithNothing) {
    const std::vector<long long> lengths = {300, 200, 400, 100};
    std::stop_source stop;
    // Requested before the call, so the result does not depend on how fast the split runs.
    stop.request_stop();
    EXPECT_FALSE(SplitTwoSides(lengths, 500, stop.get_token()).has_value());
    // The same list without a stop does give an answer, so the empty result above comes from the
    // stop alone.
    EXPECT_TRUE(SplitTwoSides(lengths, 500).has_value());
}

// The planner's Two sides item.
class TwoSidesItem : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }
    void setMaximum(const char* minutes) {
        // Command2Click asks for the maximum through a dialog, so the answer must be waiting
        // before the click. It is in minutes: "10" gives sides of 10:00.
        dialogs.answers = {minutes};
        planner.Command2Click();
    }

    TempFolder folder;
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), (folder.path() / "spanfill.txt").string()};
};

TEST_F(TwoSidesItem, OkPutsSideAThenSideBThenTheRestAndUndoBringsTheListBack) {
    setMaximum("10");
    // Besides songs that fit, the list has one longer than a side and one whose time cannot be
    // read, so each section of the report gets a line.
    const std::vector<std::string> list = {"\t6:00\ta", "\t11:00\tlong", "\t5:00\tb", "\t?\tbroken",
                                           "\t4:00\tc", "\t5:00\td",     "\t3:00\te"};
    planner.form().List1 = list;
    dialogs.messages.clear();
    // The first value is whether the dialog ends with OK, the second how often its extra button is
    // pressed before that.
    dialogs.suggestionAnswers = {{true, 0}};
    planner.twosidesClick();
    ASSERT_EQ(dialogs.suggestions.size(), 1u);
    EXPECT_EQ(dialogs.suggestions[0].title, "Two sides");
    EXPECT_EQ(dialogs.suggestions[0].extraCaption, "Save / print sides");
    EXPECT_EQ(dialogs.suggestions[0].report,
              "Two sides of 10:00\n"
              "\n"
              "Side A: 2 songs, 10:00, unused 0:00\n"
              "\t6:00\ta\n"
              "\t4:00\tc\n"
              "\n"
              "Side B: 2 songs, 10:00, unused 0:00\n"
              "\t5:00\tb\n"
              "\t5:00\td\n"
              "\n"
              "On neither side: 2 songs\n"
              "\t11:00\tlong\n"
              "\t3:00\te\n"
              "\n"
              "Not counted, as their time cannot be read:\n"
              "\t?\tbroken\n"
              "\n"
              "Left over on the two sides: 0:00 (0 seconds).");
    // Side A, side B, the songs on neither side in list order, then the unreadable line. The seven
    // lines are only rearranged; none is dropped.
    EXPECT_EQ(planner.form().List1,
              (std::vector<std::string>{"\t6:00\ta", "\t4:00\tc", "\t5:00\tb", "\t5:00\td",
                                        "\t11:00\tlong", "\t3:00\te", "\t?\tbroken"}));
    planner.undoClick();
    EXPECT_EQ(planner.form().List1, list);
}

TEST_F(TwoSidesItem, SavePrintSidesWritesTheSidesBesideTheExportAndShowsThem) {
    // The maximum is left at 45:00. 30 + 10 beside 40 places 80 minutes; b stays off, as 20 more
    // would overfill either side.
    planner.form().List1 = {"\t30:00\ta", "\t20:00\tb", "\t40:00\tc", "\t10:00\td"};
    dialogs.suggestionAnswers = {{false, 2}};  // pressed twice, then Cancel
    planner.twosidesClick();
    const std::string expected =
        "Side A\r\n"
        "\t30:00\ta\r\n"
        "\t10:00\td\r\n"
        "Total 40:00, unused 5:00\r\n"
        "\r\n"
        "Side B\r\n"
        "\t40:00\tc\r\n"
        "Total 40:00, unused 5:00\r\n";
    EXPECT_EQ(folder.read("spanfill-sides.txt"), expected);
    const std::string path = (folder.path() / "spanfill-sides.txt").string();
    // Each press writes the sides and opens the viewer again, hence the same path twice.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{path, path}));
    EXPECT_FALSE(folder.exists("spanfill.txt")) << "the list itself is not saved";
    EXPECT_EQ(planner.form().List1.size(), 4u) << "Cancel leaves the list";
    EXPECT_EQ(planner.form().List1[1], "\t20:00\tb");
}

TEST_F(TwoSidesItem, SidesThatCannotBeWrittenAreReported) {
    FakePlannerDialogs boxes;
    // The sides file goes into the export's folder, so a missing folder there stops it as well,
    // and the message names the sides file instead of the export.
    Planner other(boxes.all(), (folder.path() / "missing" / "spanfill.txt").string());
    other.Load();
    other.form().List1 = {"\t3:00\ta"};
    boxes.suggestionAnswers = {{false, 1}};
    other.twosidesClick();
    EXPECT_TRUE(boxes.opened.empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text,
              kExportFailed + (folder.path() / "missing" / "spanfill-sides.txt").string() +
                  ": its folder " + (folder.path() / "missing").string() + " does not exist.");
}

TEST_F(TwoSidesItem, AListTooLongIsRefusedBeforeAnySearch) {
    // 33,334 minutes are 2,000,040 seconds and 334 minutes are 20,040, just above the sides that
    // the bound refuses for these song counts.
    for (const auto& [songs, minutes] : {std::pair<std::size_t, const char*>{2000, "33334"},
                                         std::pair<std::size_t, const char*>{20000, "334"}}) {
        SCOPED_TRACE(songs);
        setMaximum(minutes);
        planner.form().List1 = ListOf(songs);
        dialogs.messages.clear();
        // The record of long work is cleared for each pass, so an entry in it could only come from
        // the click that follows.
        dialogs.workLabels.clear();
        planner.twosidesClick();
        EXPECT_TRUE(dialogs.workLabels.empty()) << "a search was started";
        EXPECT_TRUE(dialogs.suggestions.empty());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, kTooLongToWorkOut);
    }
}

// A search that takes seconds runs as long work; cancelled, it ends with nothing shown and the
// list as it was.
TEST_F(TwoSidesItem, CancelStopsTheSearch) {
    // 20,000 songs with the usual 45:00 pass the size check, so the work really starts and there
    // is something to cancel.
    const std::vector<std::string> list = ListOf(20000);
    planner.form().List1 = list;
    dialogs.cancelWork = true;
    planner.twosidesClick();
    EXPECT_EQ(dialogs.workLabels, (std::vector<std::string>{kWorkingOutSides}));
    EXPECT_TRUE(dialogs.suggestions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(planner.form().List1, list);

    // Run again on a short list to show that a cancelled search leaves the item usable.
    dialogs.cancelWork = false;
    planner.form().List1 = {"\t30:00\ta", "\t20:00\tb"};
    planner.twosidesClick();
    EXPECT_EQ(dialogs.suggestions.size(), 1u) << "not cancelled, the answer is shown";
}

TEST_F(TwoSidesItem, SaysSoWhenThereIsNothingToSplit) {
    // The list is still empty here, which brings up the first message. The second click finds one
    // song of 46:00, too long for a side of 45:00.
    planner.twosidesClick();
    planner.form().List1 = {"\t46:00\ta"};
    planner.twosidesClick();
    EXPECT_TRUE(dialogs.suggestions.empty());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, kNothingToChoose);
    EXPECT_EQ(dialogs.messages[1].text, "   No song in the list fits in 45:00.");
}

}  // namespace
}  // namespace vantor
