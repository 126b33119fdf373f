// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fakes/BruteForceFill.h"
#include "fakes/FakePlannerDialogs.h"
#include "planner/BestFill.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"

namespace vantor {
namespace {

// Takes songs in list order while they fit: what a user filling a side by hand does.
long long GreedyInListOrder(const std::vector<long long>& lengths, long long side) {
    long long sum = 0;
    for (const long long length : lengths) {
        if (sum + length <= side)
            sum += length;
    }
    return sum;
}

TEST(BestFill, EqualsTheBruteForceOnRandomSmallLists) {
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        const auto n = static_cast<std::size_t>(1 + Below(random, 12));
        const long long side = Below(random, 80);
        std::vector<long long> lengths(n);
        // Short songs, long ones, and repeated lengths, where ties are many.
        const long long kind = Below(random, 3);
        for (long long& length : lengths) {
            length = kind == 0   ? Below(random, 25)
                     : kind == 1 ? Below(random, side + 10)
                                 : 6 * Below(random, 8);
        }
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", side " << side);
        const std::optional<SideFill> fill = BestFill(lengths, side);
        ASSERT_TRUE(fill.has_value());
        const SongMask expected = BruteBestFill(lengths, side);
        EXPECT_EQ(MaskOf(fill->songs), expected);
        EXPECT_EQ(fill->seconds, MaskSeconds(lengths, expected));
    }
}

TEST(BestFill, TiesGoToMoreSongsThenToTheSetFirstInListOrder) {
    const struct {
        const char* why;
        std::vector<long long> lengths;
        long long side;
        std::vector<std::size_t> chosen;
    } cases[] = {
        {"closest to the side without going over", {5, 4, 3}, 8, {0, 2}},
        {"an exact fill beats an earlier song", {6, 4, 4}, 8, {1, 2}},
        {"more songs among equal totals", {6, 3, 3}, 6, {1, 2}},
        // Sets of equal size: the lexicographically smallest index sequence, (0, 3) before
        // (1, 2): the first song where they differ is song 0, which the first holds.
        {"the set that holds the earlier song", {1, 2, 3, 4}, 5, {0, 3}},
        {"the earlier of equal songs", {2, 2, 2}, 4, {0, 1}},
        {"songs of no length are always taken", {0, 9, 0}, 5, {0, 2}},
        {"nothing fits", {7, 8}, 5, {}},
        {"a side of no length", {0, 1}, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<SideFill> fill = BestFill(c.lengths, c.side);
        ASSERT_TRUE(fill.has_value());
        EXPECT_EQ(fill->songs, c.chosen);
        EXPECT_EQ(MaskOf(fill->songs), BruteBestFill(c.lengths, c.side));
    }
}

// Twelve songs for a 45-minute side, made so that filling in list order (here also longest
// first) stops at 43:10, while nine of them make exactly 45:00. No ten do: dropping two songs
// would have to drop 18:45, and the two longest are 17:30.
const std::vector<std::string> kTwelveSongs = {
    "9:00 One",   "8:30 Two",   "7:45 Three", "6:40 Four", "5:55 Five",   "5:20 Six",
    "4:50 Seven", "4:15 Eight", "3:40 Nine",  "3:05 Ten",  "2:35 Eleven", "2:10 Twelve",
};
const std::vector<long long> kTwelveLengths = {540, 510, 465, 400, 355, 320,
                                               290, 255, 220, 185, 155, 130};

TEST(BestFill, FindsTheExactFillOfTwelveSongsThatGreedyMisses) {
    ASSERT_EQ(GreedyInListOrder(kTwelveLengths, 2700), 2590);
    const std::optional<SideFill> fill = BestFill(kTwelveLengths, 2700);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->seconds, 2700);
    EXPECT_EQ(fill->songs, (std::vector<std::size_t>{1, 2, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(MaskOf(fill->songs), BruteBestFill(kTwelveLengths, 2700));
}

TEST(BestFill, WorksInUnitsOfTheCommonDivisor) {
    // Whole minutes against a large maximum: the answer is the same as in seconds, and found
    // without a table of every second.
    const std::vector<long long> lengths = {240, 180, 300, 120, 600};
    EXPECT_EQ(LengthsDivisor(lengths, 1000), 60);
    EXPECT_EQ(LengthsDivisor(lengths, 250), 60);  // 300 and 600 do not fit
    EXPECT_EQ(LengthsDivisor({{7, 0, 0}}, 10), 7);
    EXPECT_EQ(LengthsDivisor({{0, 0}}, 10), 0);
    const std::optional<SideFill> fill = BestFill(lengths, 1000);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(MaskOf(fill->songs), BruteBestFill(lengths, 1000));
    EXPECT_EQ(fill->seconds, 960);
}

TEST(BestFill, GivesUpOnlyWhenItsTableWouldNotFit) {
    // 5,000 songs of odd lengths against 30 days: no common divisor to work in.
    std::vector<long long> lengths(5000);
    for (std::size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = 100000 + 2 * static_cast<long long>(i) + 1;
    EXPECT_FALSE(BestFill(lengths, 30LL * 86400).has_value());
    // A huge maximum with songs that all fit together needs no more than their total.
    EXPECT_TRUE(BestFill({{61, 67, 71}}, 2147483647LL).has_value());
}

// The planner's Best fill item.
class BestFillItem : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    void addAll(const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) add(entry);
    }
    std::vector<std::string> lines(const std::vector<std::string>& entries) {
        std::vector<std::string> made;
        for (const std::string& entry : entries) {
            const std::size_t space = entry.find(' ');
            made.push_back('\t' + entry.substr(0, space) + '\t' + entry.substr(space + 1));
        }
        return made;
    }

    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), "unused.txt"};
};

TEST_F(BestFillItem, OkKeepsTheChosenSongsInTheirOrderAndUndoBringsTheListBack) {
    addAll(kTwelveSongs);
    const std::vector<std::string> before = planner.form().List1;
    dialogs.suggestionAnswers = {{true, 0}};
    planner.bestfillClick();
    ASSERT_EQ(dialogs.suggestions.size(), 1u);
    EXPECT_EQ(dialogs.suggestions[0].title, "Best fill");
    EXPECT_EQ(dialogs.suggestions[0].extraCaption, "");
    EXPECT_EQ(planner.form().List1,
              lines({"8:30 Two", "7:45 Three", "5:55 Five", "5:20 Six", "4:50 Seven", "4:15 Eight",
                     "3:40 Nine", "2:35 Eleven", "2:10 Twelve"}));
    EXPECT_EQ(planner.form().Label5, "45:00");
    EXPECT_EQ(planner.form().Label7, "0:00");
    planner.undoClick();
    EXPECT_EQ(planner.form().List1, before);
    EXPECT_EQ(planner.form().Label5, PlannerTimeText(3825));
}

TEST_F(BestFillItem, TheReportNamesTheChosenTheLeftOutTheTotalAndTheUnusedSeconds) {
    planner.form().List1 = {"\t4:00\tA", "\tx\tBroken", "\t3:00\tB", "\t2:00\tC"};
    dialogs.answers = {"6"};
    planner.Command2Click();
    dialogs.messages.clear();  // the recount's " Invalid time" for the broken line
    planner.bestfillClick();
    ASSERT_EQ(dialogs.suggestions.size(), 1u);
    EXPECT_EQ(dialogs.suggestions[0].report,
              "Best fill of 6:00\n"
              "\n"
              "Chosen: 2 songs, 6:00\n"
              "\t4:00\tA\n"
              "\t2:00\tC\n"
              "\n"
              "Left out: 1 song\n"
              "\t3:00\tB\n"
              "\n"
              "Not counted, as their time cannot be read:\n"
              "\tx\tBroken\n"
              "\n"
              "Total 6:00, unused 0:00 (0 seconds).");
}

TEST_F(BestFillItem, CancelChangesNothing) {
    addAll(kTwelveSongs);
    const std::vector<std::string> before = planner.form().List1;
    const std::string used = planner.form().Label5;
    planner.bestfillClick();  // no answer scripted: Cancel
    EXPECT_EQ(planner.form().List1, before);
    EXPECT_EQ(planner.form().Label5, used);
    planner.undoClick();  // takes back the last Add, not a suggestion
    EXPECT_EQ(planner.form().List1.size(), before.size() - 1);
}

TEST_F(BestFillItem, TheGapsCountWhenTheDelayIsCheckedAndTheRecountAgrees) {
    // 14:57 + 3 and 15:00 + 3 would each fit, but not three of either kind with their gaps.
    addAll({"14:57 a", "14:57 b", "14:57 c", "15:00 d"});
    planner.delayClick();
    dialogs.suggestionAnswers = {{true, 0}};
    planner.bestfillClick();
    ASSERT_EQ(dialogs.suggestions.size(), 1u);
    EXPECT_NE(dialogs.suggestions[0].report.find("(3 seconds counted between songs)"),
              std::string::npos);
    EXPECT_EQ(planner.form().List1, lines({"14:57 a", "14:57 b", "14:57 c"}));
    EXPECT_EQ(planner.UsedSeconds, 2700);
    EXPECT_EQ(planner.LeftSeconds, 0);
}

TEST_F(BestFillItem, AFractionOfASecondCountsWholeSoTheChoiceStillFitsWhenRecounted) {
    dialogs.answers = {"1"};
    planner.Command2Click();
    addAll({"0:23 a", "0:00.5 b", "0:37 c"});
    dialogs.suggestionAnswers = {{true, 0}};
    planner.bestfillClick();
    // Rounded, the half second would count as 0 and all three fit 1:00; recounted they make
    // 1:01 (23, then 23.5 rounds to 24, then 61). Counted as a whole second it is left out.
    EXPECT_EQ(planner.form().List1, lines({"0:23 a", "0:37 c"}));
    EXPECT_EQ(planner.UsedSeconds, 60);
    EXPECT_EQ(planner.LeftSeconds, 0);
}

TEST_F(BestFillItem, SaysSoWhenThereIsNothingToChooseFrom) {
    const struct {
        const char* why;
        std::vector<std::string> list;
        const char* message;
    } cases[] = {
        {"an empty list", {}, "   The list is empty: there are no songs to choose from."},
        {"every song longer than the side",
         {"\t45:01\ta", "\t60:00\tb"},
         "   No song in the list fits in 45:00."},
        {"no time can be read", {"\tx\ta"}, "   No song in the list fits in 45:00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        planner.Load();
        planner.form().List1 = c.list;
        dialogs.messages.clear();
        dialogs.suggestions.clear();
        planner.bestfillClick();
        EXPECT_TRUE(dialogs.suggestions.empty());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(planner.form().List1, c.list);
    }
}

}  // namespace
}  // namespace vantor
