// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the list: Undo, moving entries, Delete, several entries at once, and where the focus
// and the view go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlannerDialogs.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// Checks what each change to the planner's list leaves behind in the lines, the totals, the
// selection, the scroll position and the focus. A test starts from three entries put in through
// Add, so three steps of Undo are already waiting when its body begins. Tests set the selection or
// the text in the form, call a handler and read the same form back. Some assign List1 directly to
// get a known list; that goes round the handlers, so it records no step of Undo and leaves the
// totals as they were.
class EditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        planner.Load();
        for (const char* entry : {"1:00 a", "2:00 b", "3:00 c"}) add(entry);
    }
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    void select(int line) { planner.form().List1Index = line; }
    const Lines& list() const { return planner.form().List1; }

    // Must come before the planner, which is built from it and goes on using it for questions and
    // messages.
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), "unused.txt"};
    // The list as SetUp leaves it: a tab, the time, a tab, the title.
    const Lines abc{"\t1:00\ta", "\t2:00\tb", "\t3:00\tc"};
};

TEST_F(EditingTest, UndoTakesBackEachChangeInTurnWithItsTotals) {
    select(0);
    planner.Command3Click();  // remove a
    select(1);
    planner.moveupClick();  // c before b
    add("4:00 d");
    ASSERT_EQ(list(), (Lines{"\t3:00\tc", "\t2:00\tb", "\t4:00\td"}));

    // Newest change first: d added, c moved, a removed, then the three entries of SetUp. Six
    // changes, so six states.
    const Lines states[] = {
        {"\t3:00\tc", "\t2:00\tb"},
        {"\t2:00\tb", "\t3:00\tc"},
        abc,
        {"\t1:00\ta", "\t2:00\tb"},
        {"\t1:00\ta"},
        {},
    };
    // The move leaves the sum alone, hence 5:00 twice; 6:00 is the total with a back in the list.
    const char* used[] = {"5:00", "5:00", "6:00", "3:00", "1:00", "0:00"};
    for (std::size_t k = 0; k < std::size(states); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(planner.form().undoEnabled);
        planner.undoClick();
        EXPECT_EQ(list(), states[k]);
        EXPECT_EQ(planner.form().Label5, used[k]);
        EXPECT_EQ(planner.form().List1Index, -1);
    }
    EXPECT_FALSE(planner.form().undoEnabled);
    // One Undo more than there are steps: the empty list has to stay as it is.
    planner.undoClick();
    EXPECT_TRUE(list().empty());
}

TEST_F(EditingTest, WhatDoesNotChangeTheListIsNoStepOfUndo) {
    dialogs.answers = {"60"};
    planner.Command2Click();  // Change Maximum
    planner.delayClick();
    select(-1);
    planner.Command3Click();  // nothing selected
    planner.moveupClick();
    planner.form().Text1 = "2:75 bad";
    planner.Command1Click();
    planner.undoClick();
    EXPECT_EQ(list(), (Lines{"\t1:00\ta", "\t2:00\tb"})) << "the last Add was taken back";
    // The maximum and the delay are not part of what Undo restores, so both outlast it.
    EXPECT_EQ(planner.form().Label8, "60");
    EXPECT_TRUE(planner.form().delayChecked);
}

TEST_F(EditingTest, UndoKeepsItsLastHundredSteps) {
    planner.Load();
    // One entry more than the steps kept, so the step for the first entry is dropped and that
    // entry can no longer be undone.
    for (std::size_t i = 0; i <= Planner::kUndoSteps; ++i) add("0:01 x");
    for (std::size_t i = 0; i < Planner::kUndoSteps; ++i) planner.undoClick();
    EXPECT_EQ(list().size(), 1u);
    EXPECT_FALSE(planner.form().undoEnabled);
}

TEST_F(EditingTest, MovesTakeTheSelectedEntryAndTheSelectionAlong) {
    const struct {
        const char* why;
        int selected;
        bool up;
        Lines after;
        int selectedAfter;
    } cases[] = {
        {"down from the top", 0, false, {"\t2:00\tb", "\t1:00\ta", "\t3:00\tc"}, 1},
        {"up from the bottom", 2, true, {"\t1:00\ta", "\t3:00\tc", "\t2:00\tb"}, 1},
        {"up from the top", 0, true, abc, 0},
        {"down from the bottom", 2, false, abc, 2},
        {"nothing selected", -1, true, abc, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        planner.form().List1 = abc;
        select(c.selected);
        // Clears the position left by the row before, so the check below sees only this move.
        planner.form().scrollTo = -1;
        c.up ? planner.moveupClick() : planner.movedownClick();
        EXPECT_EQ(list(), c.after);
        EXPECT_EQ(planner.form().List1Index, c.selectedAfter);
        if (c.after != abc) {
            EXPECT_EQ(planner.form().scrollTo, c.selectedAfter);
        }
    }
}

// The target is the line's index once it has been taken out and put back: 0 to 2 makes a the last
// line, after b and c have moved up. A start past the end, a negative target or a drop onto itself
// changes nothing.
TEST_F(EditingTest, ADroppedEntryBecomesTheLineItWasDroppedAs) {
    const struct {
        int from, to;
        Lines after;
    } cases[] = {
        {0, 2, {"\t2:00\tb", "\t3:00\tc", "\t1:00\ta"}},
        {2, 0, {"\t3:00\tc", "\t1:00\ta", "\t2:00\tb"}},
        {1, 1, abc},
        {3, 0, abc},
        {0, -1, abc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        planner.form().List1 = abc;
        planner.List1Drop(c.from, c.to);
        EXPECT_EQ(list(), c.after);
    }
    planner.undoClick();
    EXPECT_EQ(list(), abc);
}

TEST_F(EditingTest, DeleteRemovesTheSelectedEntryAsRemoveItemDoes) {
    select(1);
    // The adds in SetUp have already set this flag; it is cleared so that only the Delete key can
    // set it.
    planner.form().focusText1 = false;
    planner.List1DeleteKey();
    EXPECT_EQ(list(), (Lines{"\t1:00\ta", "\t3:00\tc"}));
    EXPECT_EQ(planner.form().Label5, "4:00");
    EXPECT_TRUE(planner.form().focusText1);
}

TEST_F(EditingTest, TheFocusGoesBackToTheEntryAfterAddAndRemove) {
    const struct {
        const char* why;
        const char* typed;  // nullptr: Remove item with line 0 selected
    } cases[] = {
        {"an entry added", "4:00 d"},
        {"an entry that is not", "4:75 d"},
        {"an entry removed", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        planner.form().focusText1 = false;
        if (c.typed != nullptr) {
            add(c.typed);
        } else {
            select(0);
            planner.Command3Click();
        }
        EXPECT_TRUE(planner.form().focusText1);
    }
}

TEST_F(EditingTest, ANewEntryIsScrolledIntoView) {
    planner.form().scrollTo = -1;
    add("4:00 d");
    EXPECT_EQ(planner.form().scrollTo, 3);
}

TEST_F(EditingTest, EntriesAddedAtOnceAreOneStepOfUndo) {
    // A tab after the time works like the space in a typed entry. The unreadable line is passed
    // over without stopping the rest, so 6:00 after it still goes in.
    planner.addEntries({"4:00 d", "5:00\te", "bad", "6:00"});
    EXPECT_EQ(list(), (Lines{"\t1:00\ta", "\t2:00\tb", "\t3:00\tc", "\t4:00\td", "\t5:00\te",
                             "\t6:00\tuntitled"}));
    EXPECT_EQ(planner.form().Label5, "21:00");
    // The view goes to the last line added, index 5, not to the first.
    EXPECT_EQ(planner.form().scrollTo, 5);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "   These lines were left out, as their time cannot be read:\nbad");
    planner.undoClick();
    EXPECT_EQ(list(), abc);
    EXPECT_EQ(planner.form().Label5, "6:00");
}

}  // namespace
}  // namespace vantor
