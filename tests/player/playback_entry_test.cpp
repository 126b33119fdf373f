#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

const std::string kAfter = "  Total time for all songs after this one  ";

// Each entry, played by its track button: its number, the window of the track in ms, its length
// less the 2 seconds the monitor cuts, and the time of the entries after it.
TEST(PlayEntry, ShowsTheEntryItPlays) {
    PlaybackRig rig({180, 62, 63, 90});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();

    struct Case {
        int entry;
        const char* label3;
        std::string label10;
    };
    const Case cases[] = {
        {1, "2:58", kAfter + "3:35"},  // 62 + 63 + 90 s follow
        {2, "1:00", kAfter + "2:33"},
        {3, "1:01", kAfter + "1:30"},
        {4, "1:28", ""},  // the last entry: nothing follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        rig.vantor.Command1Click(c.entry);
        const VantorForm& form = rig.form();
        EXPECT_EQ(form.Label8.caption, std::to_string(c.entry));
        EXPECT_EQ(form.Label12.caption(), std::to_string(rig.startMs(c.entry)));
        EXPECT_EQ(form.Label4.caption(), std::to_string(rig.startMs(c.entry + 1)));
        EXPECT_EQ(form.Label3.caption, c.label3);
        EXPECT_EQ(form.Label10.caption, c.label10);
        EXPECT_EQ(rig.positionMs(), rig.startMs(c.entry));
        EXPECT_TRUE(rig.playing());
    }
}

// Track 52 has an end like any other, so it plays, shows its length and is cut 2 s early.
TEST(PlayEntry, TrackFiftyTwoHasAnEnd) {
    PlaybackRig rig(std::vector<std::int64_t>(kMaxTracks, 10));
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    rig.vantor.Command1Click(52);

    EXPECT_EQ(rig.form().Label8.caption, "52");
    EXPECT_EQ(rig.form().Label4.caption(), std::to_string(rig.startMs(53)));
    EXPECT_EQ(rig.form().Label3.caption, ":08");

    for (int i = 0; i < 40 && rig.form().Label1.visible; ++i) rig.tick();
    EXPECT_FALSE(rig.form().Label1.visible);
    EXPECT_EQ(rig.form().Label8.caption, "");
    EXPECT_FALSE(rig.playing());
    EXPECT_LT(rig.positionMs(), rig.startMs(53) - 1500);
    EXPECT_GE(rig.positionMs(), rig.startMs(53) - 2000);
}

// A remembered list can name a track number the tables have no slot for. Playing that entry
// stops at the step that needs the slot; the player goes on and the next entry plays.
TEST(PlayEntry, TrackNumberBeyondTheTablesStopsThatEntryOnly) {
    // Two tracks of 20 and 15 s: key "00:35:00".
    PlaybackRig rig({20, 15}, {"00:35:00 99- 2"});
    rig.vantor.FormLoad();
    rig.vantor.Command4Click();
    ASSERT_EQ(rig.state().PlayOrder[1], 99);

    rig.channel.clear();
    rig.vantor.Command1Click(1);
    EXPECT_EQ(rig.form().Label8.caption, "99");
    EXPECT_EQ(rig.state().HoldFlag, 0);
    EXPECT_EQ(rig.channel.commands().back(), "status cd position");

    rig.vantor.Command1Click(2);
    EXPECT_EQ(rig.form().Label8.caption, "2");
    EXPECT_EQ(rig.form().Label3.caption, ":13");
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.positionMs(), rig.startMs(2));
}

}  // namespace
}  // namespace vantor
