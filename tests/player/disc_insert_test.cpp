// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// Started with an empty drive, the window shows the no-disc message; the first tick after a disc
// goes in rebuilds it for that disc, with or without a list remembered for it.
TEST(DiscInsert, FirstTickAfterInsertingIntoAnEmptyDriveRebuildsTheWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> store;
        std::vector<std::string> buttons;
        std::string total;  // Label7
        std::string first;  // Label8
    };
    // Three tracks of 20, 30 and 40 s: a disc 1:30 long, key "01:30:00".
    const Case cases[] = {
        {"nothing remembered", {}, {"1", "2", "3"}, "Total time:    01:30", "1"},
        {"a remembered list", {"01:30:00  3- 1"}, {"3", "1"}, "Total time:    1:00", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig({}, c.store);
        rig.vantor.FormLoad();
        ASSERT_TRUE(rig.form().Label6.visible);
        ASSERT_TRUE(VisibleCaptions(rig.form()).empty());

        rig.disc.insert(PlaybackRig::Frames({20, 30, 40}));
        rig.tick();

        const VantorForm& form = rig.form();
        EXPECT_FALSE(form.Label6.visible);
        EXPECT_EQ(VisibleCaptions(form), c.buttons);
        EXPECT_EQ(form.Label7.caption, c.total);
        EXPECT_EQ(form.Label8.caption, c.first);
        EXPECT_EQ(rig.state().DiscId, "01:30:00");
        EXPECT_EQ(rig.state().PlayState, 0);
        EXPECT_FALSE(rig.playing());
    }
}

// A disc change can relabel the buttons with a remembered order while the list text is open for
// editing. A button then appends its own index, with the separator that fits the length of the
// caption it shows, so a two-character caption gives a two-character field.
TEST(DiscInsert, RelabelledButtonAppendsItsIndexWithTheSeparatorOfItsCaption) {
    PlaybackRig rig({30, 30}, {"07:00:00  5- 3-12"});
    rig.vantor.FormLoad();  // no line for this disc: the list text opens for editing
    ASSERT_TRUE(rig.form().Label2.visible);

    rig.disc.insert(PlaybackRig::Frames(std::vector<std::int64_t>(14, 30)));
    rig.tick();
    ASSERT_EQ(VisibleCaptions(rig.form()), (std::vector<std::string>{"5", "3", "12"}));
    ASSERT_EQ(rig.form().Label2.caption, "  5- 3-12");
    ASSERT_EQ(rig.state().PlayState, 0);

    rig.click({3});
    EXPECT_EQ(rig.form().Label2.caption, "  5- 3-12-3");
    rig.click({1});
    EXPECT_EQ(rig.form().Label2.caption, "  5- 3-12-3- 1");
}

}  // namespace
}  // namespace vantor
