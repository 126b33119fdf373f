// SPDX-License-Identifier: GPL-3.0-or-later
// A disc over 99 minutes, whose length text has more than 8 characters, through the player and
// the store file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "fakes/StandInPlayer.h"
#include "fakes/TempFolder.h"
#include "player/FileStore.h"

namespace vantor {
namespace {

// Nine tracks of 10 minutes and one of 11:10: 101:10 in all.
std::vector<std::int64_t> LongDisc() {
    // 9 * 600 + 670 = 6070 s, which is 101:10 and gives the nine-character key "101:10:00".
    std::vector<int> seconds(9, 600);
    seconds.push_back(670);
    return TracksOfSeconds(seconds);
}

TEST(LongDisc, OrderIsRememberedUnderOneLineAndComesBack) {
    TempFolder folder;
    folder.write("cd-vantor.dat", "47:33:12  9\r\n");
    FileStore store(folder.path());
    {
        // This player lives only inside the block, so the one made after it can know the list only
        // through the store.
        StandInPlayer player(LongDisc(), &store);
        player.vantor.FormLoad();
        ASSERT_EQ(player.vantor.state().DiscId, "101:10:00");
        EXPECT_EQ(player.vantor.form().Label7.caption, "Total time:    101:10");

        player.vantor.Command1Click(10);
        player.vantor.Command1Click(2);
        player.vantor.Command4Click();
        player.vantor.cdstopClick();
        player.vantor.Command4Click();  // plays the list again, saving it again
        // Two saves leave one line for this disc, ahead of the line already there. The longer key
        // is followed directly by the entries, each number padded to three characters: " 10", then
        // "- 2".
        EXPECT_EQ(folder.read("cd-vantor.dat"), "101:10:00 10- 2\r\n47:33:12  9\r\n");
    }
    StandInPlayer later(LongDisc(), &store);
    later.vantor.FormLoad();
    EXPECT_EQ(later.vantor.form().Label2.caption, " 10- 2");
    EXPECT_EQ(VisibleCaptions(later.vantor.form()), (std::vector<std::string>{"10", "2"}));
    // Loading the list back neither adds a second line nor cuts the key short.
    EXPECT_EQ(folder.read("cd-vantor.dat"), "101:10:00 10- 2\r\n47:33:12  9\r\n");
}

// The same as an image: a CUE sheet of ten tracks over a BIN 101:10 long (a sparse file: the
// player reads no sound here).
TEST(LongDisc, AHundredAndOneMinuteImageIsRememberedUnderOneLine) {
    TempFolder folder;
    std::string sheet = "FILE \"long.bin\" BINARY\n";
    // t counts from 0 and the sheet's tracks from 1: t = 8 gives "09" and t = 9 gives "10", so the
    // zero is added only below 9.
    for (int t = 0; t < 10; ++t) {
        sheet += std::string("  TRACK ") + (t < 9 ? "0" : "") + std::to_string(t + 1) + " AUDIO\n";
        // Each track starts 600 s after the one before, the tenth at 90:00. The sheet gives no end
        // for it, so its 11:10 comes from the length of the BIN.
        sheet += "    INDEX 01 " + MsfText(std::int64_t{t} * 600 * kFramesPerSecond) + "\n";
    }
    folder.write("long.cue", sheet);
    folder.write("long.bin", std::string());
    // Grows the empty file to 6070 s of frames without writing any sound data.
    std::filesystem::resize_file(
        folder.path("long.bin"),
        std::uintmax_t{(101 * 60 + 10) * kFramesPerSecond} * kBytesPerFrame);
    FileStore store(folder.path());
    // Each call builds a whole player over the same image and tears it down on return; only the
    // store outlives it, so a second call stands for a later run. A failed ASSERT inside the steps
    // leaves just that lambda, and the test goes on.
    const auto play = [&](const std::function<void(Vantor&)>& steps) {
        auto disc = std::make_shared<ImageDisc>(folder.path("long.cue"));
        ManualClock clock;
        CountingAudioOutput output(clock);
        StandInDevice device(disc, output);
        MciChannel channel(device);
        FakeMessageBoxes boxes;
        Vantor player(channel, boxes, store);
        player.FormLoad();
        steps(player);
    };

    play([](Vantor& player) {
        ASSERT_EQ(player.state().DiscId, "101:10:00");
        ASSERT_EQ(player.state().EntryCount, 10);
        EXPECT_EQ(player.form().Label7.caption, "Total time:    101:10");
        player.Command1Click(10);
        player.Command1Click(2);
        player.Command4Click();
        player.cdstopClick();
        player.Command4Click();
    });
    EXPECT_EQ(folder.read("cd-vantor.dat"), "101:10:00 10- 2\r\n");
    play([](Vantor& player) {
        EXPECT_EQ(player.form().Label2.caption, " 10- 2");
        EXPECT_EQ(VisibleCaptions(player.form()), (std::vector<std::string>{"10", "2"}));
    });
    // The second run only loaded the list, and the file must read the same as after the first.
    EXPECT_EQ(folder.read("cd-vantor.dat"), "101:10:00 10- 2\r\n");
}

// Minutes are padded to two digits but never cut to two: 90 s gives 01:30, 5999 s gives 99:59 and
// 59999 s gives 999:59.
TEST(LongDisc, TotalTimeShowsTheMinutesInFull) {
    const struct {
        std::vector<int> seconds;
        const char* total;
    } cases[] = {
        {{6070}, "Total time:    101:10"},
        {{59999}, "Total time:    999:59"},
        {{5999}, "Total time:    99:59"},
        {{90}, "Total time:    01:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        StandInPlayer player(TracksOfSeconds(c.seconds));
        player.vantor.FormLoad();
        EXPECT_EQ(player.vantor.form().Label7.caption, c.total);
    }
}

}  // namespace
}  // namespace vantor
