// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/StandInPlayer.h"
#include "fakes/TempFolder.h"
#include "player/FileStore.h"

namespace vantor {
namespace {

TEST(FormLoad, OpensTheDeviceRemembersTheDiscAndSavesLists) {
    StandInPlayer player(TracksOfSeconds({100, 200}));
    // Set to 0 first, so the 2 checked below can only have been put there by FormLoad.
    player.vantor.state().SaveMode = 0;
    player.vantor.FormLoad();

    const std::vector<std::string> sent = player.channel.commands();
    // Fatal on purpose: with fewer than five commands, begin() + 5 below would run past the end of
    // the vector.
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5),
              (std::vector<std::string>{"stop cd", "open cdaudio alias cd",
                                        "set cd time format tmsf", "status cd length", "stop cd"}));
    EXPECT_EQ(player.vantor.state().SaveMode, 2);
    EXPECT_EQ(player.vantor.state().DiscId, "05:00:00");
}

TEST(FormLoad, StartsWithTheRememberedListOfTheDiscFromTheStoreFile) {
    TempFolder folder;
    // The disc's line stands second on purpose. Its key is the disc's length, 100 + 200 + 60 = 360
    // s or "06:00:00", and the entries 3 and 1 follow it.
    folder.write("cd-vantor.dat", "11:11:11  1- 2\r\n06:00:00  3- 1\r\n");
    FileStore store(folder.path());
    StandInPlayer player(TracksOfSeconds({100, 200, 60}), &store);
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();

    EXPECT_EQ(VisibleCaptions(form), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(form.Label8.caption, "3");
    // Track 3's full 60 s, as nothing plays yet. The list totals 60 + 100 = 160 s, or 2:40, which
    // leaves 1:40 after the first entry.
    EXPECT_EQ(form.Label3.caption, "1:00");
    EXPECT_EQ(form.Label7.caption, "Total time:    2:40");
    EXPECT_EQ(form.Label10.caption, "  Total time for all songs after this one  1:40");
    EXPECT_FALSE(form.Label6.visible);
    // Loading alone rewrites the file: the line of the disc now in the drive moves to the front
    // and the other disc's line is kept behind it.
    EXPECT_EQ(folder.read("cd-vantor.dat"), "06:00:00  3- 1\r\n11:11:11  1- 2\r\n");
}

TEST(FormLoad, GoesOnWithTheDiscsOwnOrderWhenTheStoreCannotBeOpened) {
    TempFolder folder;
    // The folder is never created, so the store has no file to open. The player must still list
    // both tracks and show no message box.
    FileStore store(folder.path() / "no-such-folder");
    StandInPlayer player(TracksOfSeconds({100, 200}), &store);
    player.vantor.FormLoad();
    const VantorForm& form = player.vantor.form();

    EXPECT_EQ(VisibleCaptions(form), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(form.Label7.caption, "Total time:    05:00");
    EXPECT_TRUE(form.Label2.visible);
    EXPECT_TRUE(player.boxes.shown.empty());
}

}  // namespace
}  // namespace vantor
