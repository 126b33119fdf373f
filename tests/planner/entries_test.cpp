// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/FakePlannerDialogs.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {
namespace {

// Takes the planner through its basic round: text in Text1 becomes a line of List1, and the
// seconds and labels follow. Tests write to the form, call a click handler and check both the raw
// seconds and the text shown, since the two can differ when a recount stops at a bad line. Answers
// to the planner's questions have to be scripted in dialogs before the click that asks for them,
// and messages collect there until a test clears them. In the values expected here, used and left
// add up to the maximum.
class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }

    // Types an entry and presses Add.
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    void addTracks(int count, const std::string& entry) {
        for (int i = 0; i < count; ++i) add(entry);
    }
    int invalidTimeMessages() const {
        int count = 0;
        for (const auto& m : dialogs.messages) {
            // Text and title must both match, so a message of another kind is not counted.
            if (m.text == kInvalidTime && m.title == kDefaultTitle)
                ++count;
        }
        return count;
    }

    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), "unused.txt"};
};

TEST_F(PlannerTest, LoadShowsTheDesignTotals) {
    EXPECT_EQ(planner.MaxSeconds, 2700);
    EXPECT_EQ(planner.LeftSeconds, 2700);
    EXPECT_EQ(planner.UsedSeconds, 0);
    EXPECT_EQ(planner.form().Label8, "45");
    EXPECT_EQ(planner.form().Label5, "0:00");
    EXPECT_EQ(planner.form().Label7, "45:00");
}

TEST_F(PlannerTest, AddTurnsTypedEntriesIntoLinesAndSeconds) {
    // The time is what stands before the first space: 2:04 is 2 * 60 + 4 = 124 seconds, leaving
    // 2700 - 124 = 2576. With no title, " untitled" is put after the text before it is split,
    // which is why "2:04 " keeps an extra space in its title and the refused "204" comes back as
    // "204 untitled". Minutes that are not a number, as in x:10, count as zero, while seconds of
    // 75 are refused.
    const struct {
        const char* typed;
        std::optional<std::string> line;  // nothing when the time is invalid
        long long used;
        long long left;
        const char* textAfter;
    } cases[] = {
        {"2:04 Song", "\t2:04\tSong", 124, 2576, ""},
        {"2:04", "\t2:04\tuntitled", 124, 2576, ""},
        {"2:04 ", "\t2:04\t untitled", 124, 2576, ""},
        {"2:59 A Day in the Life", "\t2:59\tA Day in the Life", 179, 2521, ""},
        {"x:10 y", "\tx:10\ty", 10, 2690, ""},
        {"1:02.5 x", "\t1:02.5\tx", 62, 2638, ""},  // 62.5 and 2637.5 both round to even
        {"2:75 Song", std::nullopt, 0, 2700, "2:75 Song"},
        {"204 Song", std::nullopt, 0, 2700, "204 Song"},
        {"204", std::nullopt, 0, 2700, "204 untitled"},
        {" 3:05 x", std::nullopt, 0, 2700, " 3:05 x"},  // the time is what precedes the space
        {"99999999999:00 x", std::nullopt, 0, 2700, "99999999999:00 x"},
        {"1e999:00 x", std::nullopt, 0, 2700, "1e999:00 x"},  // beyond what a double holds
        // Pasted with tabs, as from a spreadsheet: a tab in an entry reads as a space.
        {"2:04\tYesterday", "\t2:04\tYesterday", 124, 2576, ""},
        {"2:04\tA Day\tin", "\t2:04\tA Day in", 124, 2576, ""},
        {"1:00\r\nSong", "\t1:00\t Song", 60, 2640, ""},
        {"Yesterday\t2:04", std::nullopt, 0, 2700, "Yesterday 2:04"},
        // A negative time would take a minute off the total; digits of another script would
        // read as 0:00.
        {"-1:00 Neg", std::nullopt, 0, 2700, "-1:00 Neg"},
        {"\u0661:\u0663\u0660 Arabic", std::nullopt, 0, 2700, "\u0661:\u0663\u0660 Arabic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up from row to row; without this the count of one below would include
        // earlier refusals.
        dialogs.messages.clear();
        planner.UsedSeconds = 0;
        planner.Load();
        add(c.typed);
        if (c.line) {
            // Ends the test if no line was made, as the next check reads List1[0].
            ASSERT_EQ(planner.form().List1.size(), 1u);
            EXPECT_EQ(planner.form().List1[0], *c.line);
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_TRUE(planner.form().focusText1);
        } else {
            EXPECT_TRUE(planner.form().List1.empty());
            EXPECT_EQ(invalidTimeMessages(), 1);
            EXPECT_EQ(planner.form().Label5, "0:00");
        }
        EXPECT_EQ(planner.UsedSeconds, c.used);
        EXPECT_EQ(planner.LeftSeconds, c.left);
        // An entry that went in clears the box. A refused one stays there for correcting, with its
        // tabs already turned into spaces.
        EXPECT_EQ(planner.form().Text1, c.textAfter);
    }
}

TEST_F(PlannerTest, AddWithEmptyTextDoesNothing) {
    add("");
    EXPECT_TRUE(planner.form().List1.empty());
    // An empty box is passed over in silence, not reported as an invalid time.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(planner.UsedSeconds, 0);
}

TEST_F(PlannerTest, TotalsFollowEachAdd) {
    add("2:04 Yesterday");
    add("3:01 Help");
    EXPECT_EQ(planner.UsedSeconds, 305);
    EXPECT_EQ(planner.LeftSeconds, 2395);
    EXPECT_EQ(planner.form().Label5, "5:05");
    EXPECT_EQ(planner.form().Label7, "39:55");
}

TEST_F(PlannerTest, DelayCountsThreeSecondsForEveryTrackTheFirstIncluded) {
    planner.delayClick();
    EXPECT_TRUE(planner.form().delayChecked);
    add("2:04 Song");
    // 124 + 3 for the only entry so far; the next one adds 60 + 3 and makes 190.
    EXPECT_EQ(planner.UsedSeconds, 127);
    EXPECT_EQ(planner.LeftSeconds, 2573);
    add("1:00 Other");
    EXPECT_EQ(planner.UsedSeconds, 190);
}

TEST_F(PlannerTest, TogglingTheDelayRecountsTheList) {
    addTracks(10, "3:00 Track");
    ASSERT_EQ(planner.LeftSeconds, 900);
    planner.delayClick();
    // Ten entries of 180 seconds left 900; ten gaps of 3 seconds take off another 30.
    EXPECT_EQ(planner.LeftSeconds, 870);
    EXPECT_EQ(planner.UsedSeconds, 1830);
    EXPECT_EQ(planner.form().Label7, "14:30");
    EXPECT_EQ(planner.form().Label5, "30:30");
    planner.delayClick();
    EXPECT_FALSE(planner.form().delayChecked);
    EXPECT_EQ(planner.LeftSeconds, 900);
    EXPECT_EQ(planner.form().Label7, "15:00");
}

TEST_F(PlannerTest, RemoveTakesOffTheSelectedLineAndRecounts) {
    add("1:00 a");
    add("2:00 b");
    add("3:00 c");
    planner.form().List1Index = 1;
    planner.Command3Click();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\ta", "\t3:00\tc"}));
    // With the selection gone, pressing Remove again does not take off the line that moved up.
    EXPECT_EQ(planner.form().List1Index, -1);
    EXPECT_EQ(planner.UsedSeconds, 240);
    EXPECT_EQ(planner.LeftSeconds, 2460);
    EXPECT_EQ(planner.form().Label5, "4:00");
}

TEST_F(PlannerTest, RemoveWithoutSelectionDoesNothing) {
    add("1:00 a");
    // Add does not select the line it makes, so there is nothing to remove here.
    planner.Command3Click();
    EXPECT_EQ(planner.form().List1.size(), 1u);
    EXPECT_EQ(planner.UsedSeconds, 60);
}

TEST_F(PlannerTest, RemovingTheOnlyLineShowsTheEmptyListsTotals) {
    add("2:04 Song");
    planner.form().List1Index = 0;
    planner.Command3Click();
    EXPECT_TRUE(planner.form().List1.empty());
    EXPECT_EQ(planner.UsedSeconds, 0);
    EXPECT_EQ(planner.LeftSeconds, 2700);
    EXPECT_EQ(planner.form().Label5, "0:00");
    EXPECT_EQ(planner.form().Label7, "45:00");
}

TEST_F(PlannerTest, APastedTabLeavesTheTotalsWhole) {
    // Before the tab was read as a space, "Song<tab>2:04" went in as 0:04 and every recount
    // stopped at it with " Invalid time".
    add("2:04\tYesterday");
    // Read as "Song 2:04", so the part before the space is no time and the entry is refused.
    add("Song\t2:04");
    add("3:00 Help");
    ASSERT_EQ(planner.form().List1,
              (std::vector<std::string>{"\t2:04\tYesterday", "\t3:00\tHelp"}));
    EXPECT_EQ(invalidTimeMessages(), 1);  // for "Song 2:04", at Add
    dialogs.messages.clear();
    // Toggling the delay recounts every line, which would bring up a message if a bad one had got
    // in. The total is 124 + 180 plus two gaps, 310.
    planner.delayClick();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(planner.UsedSeconds, 310);
    EXPECT_EQ(planner.form().Label5, "5:10");
    EXPECT_EQ(planner.form().Label7, "39:50");
}

TEST_F(PlannerTest, AddLeavesTheTotalsTheRecountWouldShow) {
    // A half second and the delay: the recount counts the gap before rounding the time.
    planner.delayClick();
    // With the first entry the gap brings the total to 3.5, which rounds to 4. Rounding the half
    // second by itself would give 0 and a total of 3, one less than the recount.
    for (const char* entry : {"0:00.5 a", "1:01.5 b", "0:02.5 c"}) {
        SCOPED_TRACE(entry);
        add(entry);
        // Kept before the recount, which writes over both totals.
        const long long used = planner.UsedSeconds;
        const long long left = planner.LeftSeconds;
        planner.RecountTotals();
        EXPECT_EQ(planner.UsedSeconds, used);
        EXPECT_EQ(planner.LeftSeconds, left);
        // Halves round to even on both sides: 3.5 becomes 4 and 2696.5 becomes 2696, so the sum is
        // still 2700.
        EXPECT_EQ(used + left, planner.MaxSeconds);
    }
}

TEST_F(PlannerTest, RecountStopsAtAnInvalidLineKeepingThePartialTotals) {
    // Set directly because Add would refuse 1:75.
    planner.form().List1 = {"\t1:00\ta", "\t1:75\tb", "\t2:00\tc"};
    // Checking the delay starts the recount: 3 + 60 for a, then 3 for b, where it stops. The third
    // line is not reached.
    planner.delayClick();
    EXPECT_EQ(invalidTimeMessages(), 1);
    // The second line's delay was counted before its time was found invalid, but not shown.
    EXPECT_EQ(planner.UsedSeconds, 66);
    EXPECT_EQ(planner.LeftSeconds, 2634);
    // The label still shows 63 seconds, the total after the first line.
    EXPECT_EQ(planner.form().Label5, "1:03");
}

TEST_F(PlannerTest, AnOverFullSideShowsTheAmountOverWithAMinus) {
    dialogs.answers = {"1"};
    planner.Command2Click();
    add("2:05 Long song");
    EXPECT_EQ(planner.LeftSeconds, -65);
    // 60 - 125 = -65. The minus stands once in front, and the 65 seconds are split into 1:05 as a
    // positive time would be.
    EXPECT_EQ(planner.form().Label7, "-1:05");
}

TEST_F(PlannerTest, ChangeMaximumAsksForMinutes) {
    dialogs.answers = {"60"};
    planner.Command2Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].prompt,
              "Enter the time in minutes of the maximum time for the tape side or CD");
    EXPECT_EQ(dialogs.questions[0].title, "How long");
    EXPECT_EQ(dialogs.questions[0].defaultText, "");
}

TEST_F(PlannerTest, ChangeMaximumTakesOnlyPositiveMinutesThatFit) {
    // The answer is minutes, fractions included: 90.5 * 60 = 5430. Label8 shows it as typed,
    // spaces and all. The whole text has to be a number above zero, so "60 minutes" is refused,
    // and a refused answer leaves the maximum at 45. The last row is the first whole minute too
    // many for a signed 32-bit count of seconds: 35791395 * 60 = 2147483700, above 2147483647.
    const struct {
        const char* answer;  // "" is also what Cancel gives
        long long max;
        const char* label8;
        const char* label7;
    } cases[] = {
        {"60", 3600, "60", "50:00"},       {" 60 ", 3600, " 60 ", "50:00"},
        {"90.5", 5430, "90.5", "80:30"},   {"0.75", 45, "0.75", "-9:15"},
        {"0", 2700, "45", "35:00"},        {"", 2700, "45", "35:00"},
        {"abc", 2700, "45", "35:00"},      {"60 minutes", 2700, "45", "35:00"},
        {"-5", 2700, "45", "35:00"},       {"1e300", 2700, "45", "35:00"},
        {"35791395", 2700, "45", "35:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        planner.Load();
        // Gives the new maximum something to be measured against: 600 seconds used, so 0.75
        // minutes leaves 45 - 600 = -555, shown as -9:15.
        add("10:00 Side filler");
        dialogs.answers = {c.answer};
        planner.Command2Click();
        EXPECT_EQ(planner.MaxSeconds, c.max);
        EXPECT_EQ(planner.LeftSeconds, c.max - 600);
        EXPECT_EQ(planner.form().Label8, c.label8);
        EXPECT_EQ(planner.form().Label7, c.label7);
    }
}

TEST_F(PlannerTest, ReopenedTheTotalsAreThoseOfTheEmptyList) {
    dialogs.answers = {"60"};
    planner.Command2Click();
    add("2:04 Song");
    planner.delayClick();
    planner.Unload();
    EXPECT_FALSE(planner.loaded());
    planner.Load();
    EXPECT_TRUE(planner.form().List1.empty());
    EXPECT_EQ(planner.form().Label8, "45");
    EXPECT_FALSE(planner.form().delayChecked);
    EXPECT_EQ(planner.MaxSeconds, 2700);
    EXPECT_EQ(planner.LeftSeconds, 2700);
    EXPECT_EQ(planner.UsedSeconds, 0);
    EXPECT_EQ(planner.form().Label5, "0:00");
    EXPECT_EQ(planner.form().Label7, "45:00");
    // And the next entry keeps used plus remaining at the maximum.
    add("3:00 Next");
    // No gap is counted, as the delay is unchecked again, and the 60 minutes set earlier are gone:
    // 2700 - 180 = 2520.
    EXPECT_EQ(planner.UsedSeconds, 180);
    EXPECT_EQ(planner.LeftSeconds, 2520);
    EXPECT_EQ(planner.form().Label5, "3:00");
    EXPECT_EQ(planner.form().Label7, "42:00");
}

TEST_F(PlannerTest, OpenShowsTheIntroAndLoadsOnlyOnce) {
    // SetUp has already loaded the form; it is closed here so that open has to load it.
    planner.Unload();
    planner.open();
    ASSERT_TRUE(planner.loaded());
    add("1:00 a");
    // Loading again would empty the list, so the entry added above must still be there afterwards.
    planner.open();
    EXPECT_EQ(planner.form().List1.size(), 1u);
    EXPECT_TRUE(planner.form().focusText1);
    // The intro comes up on each open, even when the form is already loaded.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.text, kPlannerIntro);
        EXPECT_EQ(m.title, kDefaultTitle);
    }
}

}  // namespace
}  // namespace vantor
