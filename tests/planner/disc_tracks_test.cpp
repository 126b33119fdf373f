// SPDX-License-Identifier: GPL-3.0-or-later
// File > Add the disc's tracks: the player's tracks go in as if typed one by one, totals and all,
// in one step of Undo; without a disc the planner says so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DiscTracks.h"
#include "fakes/FakePlannerDialogs.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// Runs the planner against a fake disc and reads back the list, the totals and the messages.
// FakeDisc hands out whatever a test puts in inDrive and counts the reads, so a test can tell a
// drive found empty from one that was not asked. The fixture loads the planner's form first; a
// test then fills inDrive, calls fromdiscClick and looks at the form. An empty inDrive, the state
// a test starts in, is what the planner reports as no disc.
struct FakeDisc : DiscTracks {
    std::vector<DiscTrack> inDrive;
    // Mutable because tracks() is const and still has to count its calls.
    mutable int asked = 0;
    std::vector<DiscTrack> tracks() const override {
        ++asked;
        return inDrive;
    }
};

class PlanFromDisc : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }
    void type(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    const Lines& list() const { return planner.form().List1; }

    // Declared before the planner, which reads this very object: tracks set after construction
    // still reach the list.
    FakeDisc disc;
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), "unused.txt", disc};
};

// Tabs set the fields of a list line apart, so a title may not keep one. Each tab, carriage return
// or line feed becomes one space, which leaves two for \r\n. Minutes do not roll over into hours:
// 3600 seconds is 60:00.
TEST_F(PlanFromDisc, EachTrackIsAnEntryOfItsLengthAndTitle) {
    disc.inDrive = {{17, "Morning Bells"},
                    {24, "Slow\tWaltz"},
                    {75, ""},
                    {3600, "Line\nBreak"},
                    {9, "Two\r\nLines"}};
    planner.fromdiscClick();
    EXPECT_EQ(list(), (Lines{"\t0:17\tMorning Bells", "\t0:24\tSlow Waltz", "\t1:15\tuntitled",
                             "\t60:00\tLine Break", "\t0:09\tTwo  Lines"}));
    // 17 + 24 + 75 + 3600 + 9 = 3725 s, 1025 s over the 45 minutes.
    EXPECT_EQ(planner.UsedSeconds, 3725);
    EXPECT_EQ(planner.form().Label5, "62:05");
    EXPECT_EQ(planner.LeftSeconds, 2700 - 3725);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(planner.form().focusText1);
}

// The same entries typed by hand give the same list and totals, the gaps counted or not.
TEST_F(PlanFromDisc, IsWhatTypingTheEntriesGives) {
    for (const bool gaps : {false, true}) {
        SCOPED_TRACE(gaps);
        FakeDisc none;
        FakePlannerDialogs typedDialogs;
        Planner typed{typedDialogs.all(), "unused.txt", none};
        typed.Load();
        // Empties the list, so the second round does not add to the first.
        planner.Load();
        if (gaps) {
            typed.delayClick();
            planner.delayClick();
        }
        for (const char* entry : {"0:30 One", "2:05 Two", "0:59"}) {
            typed.form().Text1 = entry;
            typed.Command1Click();
        }
        disc.inDrive = {{30, "One"}, {125, "Two"}, {59, ""}};
        planner.fromdiscClick();
        EXPECT_EQ(list(), typed.form().List1);
        EXPECT_EQ(planner.UsedSeconds, typed.UsedSeconds);
        // Three entries at 3 seconds each make the 9: 214 becomes 223.
        EXPECT_EQ(planner.UsedSeconds, 30 + 125 + 59 + (gaps ? 9 : 0));
        EXPECT_EQ(planner.form().Label5, typed.form().Label5);
        EXPECT_EQ(planner.form().Label7, typed.form().Label7);
    }
}

TEST_F(PlanFromDisc, TheWholeAdditionIsOneStepOfUndo) {
    type("1:00 Mine");
    disc.inDrive = {{20, "A"}, {40, "B"}};
    planner.fromdiscClick();
    EXPECT_EQ(list().size(), 3u);
    EXPECT_EQ(planner.form().Label5, "2:00");
    planner.undoClick();
    EXPECT_EQ(list(), (Lines{"\t1:00\tMine"}));
    EXPECT_EQ(planner.form().Label5, "1:00");
    EXPECT_EQ(planner.form().Label7, "44:00");
}

TEST_F(PlanFromDisc, WithoutADiscSaysSoAndChangesNothing) {
    type("1:00 Mine");
    planner.fromdiscClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kNoDiscToPlan);
    EXPECT_EQ(dialogs.messages[0].title, kDefaultTitle);
    EXPECT_EQ(list(), (Lines{"\t1:00\tMine"}));
    planner.undoClick();
    EXPECT_TRUE(list().empty()) << "the typed entry was the last change, not the click";
}

TEST_F(PlanFromDisc, NothingWhileTheWindowIsClosed) {
    planner.Unload();
    disc.inDrive = {{20, "A"}};
    planner.fromdiscClick();
    // The count shows that the closed window is noticed before the disc is read.
    EXPECT_EQ(disc.asked, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace vantor
