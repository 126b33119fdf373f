// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// A freshly loaded 14-track disc with nothing remembered: the list is shown, empty, and editable.
struct Editing : ::testing::Test {
    // Fourteen tracks, so that both one-digit and two-digit track numbers can be clicked.
    PlaybackRig rig{std::vector<std::int64_t>(14, 30)};
    // A failed ASSERT here keeps the test body from running, so each test can rely on an empty,
    // visible list.
    void SetUp() override {
        rig.vantor.FormLoad();
        ASSERT_TRUE(rig.form().Label2.visible);
        ASSERT_EQ(rig.form().Label2.caption, "");
    }
};

TEST_F(Editing, TrackButtonsAppendThreeCharacterFields) {
    rig.click({7, 12, 3});
    // A field is a separator and the number set right in two characters: "  7", "-12", "- 3". The
    // first field has a space where the later ones have the dash.
    EXPECT_EQ(rig.form().Label2.caption, "  7-12- 3");
    EXPECT_EQ(rig.form().defaultButton, 3);

    rig.vantor.Command2Click();
    EXPECT_EQ(rig.form().Label2.caption, "");
    // After Clear the next entry is a first one again, so 12 gets the leading space and not a
    // dash.
    rig.click({12, 7});
    EXPECT_EQ(rig.form().Label2.caption, " 12- 7");
}

TEST_F(Editing, BackTakesTheLastEntryOff) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Back cuts three characters: "  7-12- 3" has nine and keeps six. A lone field leaves the
    // empty text, and the empty text stays as it is.
    const Case cases[] = {
        {"  7-12- 3", "  7-12"},
        {"  7", ""},
        {"", ""},
        {" 1", " 1"},  // shorter than a field: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The caption is set directly, without clicks, so Back has to work from the text itself.
        rig.form().Label2.caption = c.before;
        rig.vantor.Command3Click();
        EXPECT_EQ(rig.form().Label2.caption, c.after);
    }
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST_F(Editing, EditingSendsNothingToTheDevice) {
    // Drops what loading may have logged, so that only the editing below counts.
    rig.channel.clear();
    rig.click({7, 12});
    rig.vantor.Command3Click();
    rig.vantor.Command2Click();
    EXPECT_TRUE(rig.channel.log().empty());
}

// With a remembered list the list text stays hidden, and the buttons then do not program.
TEST(EditingHidden, ButtonWhileTheListIsHiddenOnlyMovesTheDefault) {
    // Three tracks of 30 s make the key "01:30:00", which matches the stored line and so brings
    // the remembered list in.
    PlaybackRig rig({30, 30, 30}, {"01:30:00  3- 1"});
    rig.vantor.FormLoad();
    ASSERT_FALSE(rig.form().Label2.visible);
    ASSERT_EQ(rig.form().Label2.caption, "  3- 1");

    rig.vantor.Command1Click(2);
    EXPECT_EQ(rig.form().Label2.caption, "  3- 1");
    EXPECT_EQ(rig.form().defaultButton, 2);
}

// Reset during playback: the disc is scanned again and the player waits for a new list, which is
// remembered only with "Reset saved song preferences".
TEST(Reset, StartsANewListRememberedOnlyWhenAsked) {
    struct Case {
        int item;
        std::vector<std::string> storeAfterPlay;
    };
    // Item 0 plays the new list but leaves the stored line alone. Item 2 replaces this disc's line
    // where it stands; the other disc's line is kept in both cases.
    const Case cases[] = {
        {0, {"01:30:00  3- 1", "01:00:00  1"}},
        {2, {"01:30:00  2", "01:00:00  1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        PlaybackRig rig({30, 30, 30}, {"01:30:00  3- 1", "01:00:00  1"});
        rig.vantor.FormLoad();
        rig.vantor.Command4Click();
        // Moves playback on, so that the reset comes in the middle of a track.
        rig.tick(10'000);

        rig.vantor.resjustClick(c.item);
        const VantorForm& form = rig.form();
        EXPECT_EQ(rig.state().SaveMode, c.item);
        EXPECT_EQ(rig.state().PlayState, 0);
        EXPECT_TRUE(form.Label2.visible);
        EXPECT_EQ(form.Label2.caption, "");
        EXPECT_TRUE(form.Command4.visible);
        EXPECT_EQ(form.Command2.caption, "Clear");
        EXPECT_EQ(form.Command3.caption, "<");
        EXPECT_DOUBLE_EQ(form.Picture2Left, VantorForm::Picture1Width);
        // The remembered order had relabelled the buttons 3 and 1; after the reset each shows its
        // own index again.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(form.Command1[i].caption, std::to_string(i));

        rig.click({2});
        rig.vantor.Command4Click();
        EXPECT_EQ(form.Label8.caption, "2");
        EXPECT_EQ(rig.positionMs(), rig.startMs(2));
        EXPECT_EQ(rig.memoryStore.lines, c.storeAfterPlay);
    }
}

TEST(Reset, PlayWithoutProgrammingPlaysTheRememberedOrder) {
    PlaybackRig rig({20, 15, 25});
    rig.vantor.FormLoad();
    rig.click({3, 1});
    rig.vantor.Command4Click();  // remembers '  3- 1'
    rig.tick(5000);

    // The reset empties the list text but not the stored line, and Play with nothing clicked takes
    // that line up again.
    rig.vantor.resjustClick(2);
    rig.vantor.Command4Click();
    EXPECT_EQ(rig.form().Label2.caption, "  3- 1");
    EXPECT_EQ(rig.form().Label8.caption, "3");
    EXPECT_EQ(rig.positionMs(), rig.startMs(3));

    // The limit of 100 ticks turns a track that never ends into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 100 && rig.form().Label8.caption == "3"; ++i) rig.tick();
    EXPECT_EQ(rig.form().Label8.caption, "1");
    // The entry counts places in the list from 1, not tracks: track 1 is the second entry.
    EXPECT_EQ(rig.state().CurrentEntry, 2);
    EXPECT_EQ(rig.positionMs(), rig.startMs(1));
}

}  // namespace
}  // namespace vantor
