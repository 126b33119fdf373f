// The tooltips and the names a screen reader says of the player's controls, read off the form
// state: each follows the caption it stands beside, and a disc without titles looks as before.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "player/ControlNames.h"
#include "player/playback_rig.h"

namespace vantor {
namespace {

struct ToolTipCase {
    const char* name;
    DiscTitles titles;
    int track;
    std::string toolTip;
};

void PrintTo(const ToolTipCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackToolTipOf : public ::testing::TestWithParam<ToolTipCase> {};

TEST_P(TrackToolTipOf, Track) {
    EXPECT_EQ(TrackToolTip(GetParam().titles, GetParam().track), GetParam().toolTip);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackToolTipOf,
    ::testing::Values(
        ToolTipCase{"TitleAndItsPerformer",
                    {{}, {{3, {"Tin Whistle", "CD-Vantor"}}}},
                    3,
                    "3. Tin Whistle - CD-Vantor"},
        ToolTipCase{"TheDiscsPerformerStandsIn",
                    {{"Album", "Band"}, {{12, {"Coda", ""}}}},
                    12,
                    "12. Coda - Band"},
        ToolTipCase{"TheTracksOwnPerformerFirst",
                    {{"Album", "Band"}, {{2, {"Duet", "Guest"}}}},
                    2,
                    "2. Duet - Guest"},
        ToolTipCase{"NoPerformerAtAll", {{"Album", ""}, {{1, {"Alone", ""}}}}, 1, "1. Alone"},
        ToolTipCase{
            "APerformerWithoutATitleIsNoTooltip", {{"", "Band"}, {{4, {"", "Guest"}}}}, 4, ""},
        ToolTipCase{"ATrackTheTitlesDoNotName", {{"Album", "Band"}, {{1, {"One", ""}}}}, 2, ""},
        ToolTipCase{"NoTrack", {{"Album", "Band"}, {{1, {"One", ""}}}}, 0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Five tracks of 20 s, each with its own title, all by "Band".
DiscTitles FiveTitles() {
    DiscTitles titles{{"Album", "Band"}, {}};
    for (int t = 1; t <= 5; ++t) titles.tracks[t] = {"Song " + std::to_string(t), ""};
    return titles;
}

using Steps = std::function<void(PlaybackRig&)>;

struct FollowCase {
    const char* name;
    std::vector<std::string> store;  // remembered play orders
    Steps steps;
    // Track button index -> the track its caption shows; the display's track (0: none).
    std::map<int, int> buttons;
    int display;
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class NamesFollowTheCaptions : public ::testing::TestWithParam<FollowCase> {};

TEST_P(NamesFollowTheCaptions, OfButtonsAndDisplay) {
    const FollowCase& c = GetParam();
    PlaybackRig rig({20, 20, 20, 20, 20}, c.store);
    rig.titles.titles = FiveTitles();
    rig.vantor.FormLoad();
    c.steps(rig);

    const VantorNames names = NamesOf(rig.form());
    for (const auto& [index, track] : c.buttons) {
        const std::string number = std::to_string(track);
        ASSERT_EQ(rig.form().Command1[static_cast<std::size_t>(index)].caption, number);
        const ControlName& button = names.Command1[static_cast<std::size_t>(index)];
        EXPECT_EQ(button.name, "Track " + number + ": Song " + number) << "button " << index;
        EXPECT_EQ(button.toolTip, number + ". Song " + number + " - Band") << "button " << index;
    }
    const std::string playing = c.display == 0 ? ""
                                               : std::to_string(c.display) + ". Song " +
                                                     std::to_string(c.display) + " - Band";
    for (const ControlName* display : {&names.Label1, &names.Label8, &names.Label9, &names.Label3})
        EXPECT_EQ(display->toolTip, playing);
    EXPECT_EQ(names.Label8.description, playing.empty() ? rig.form().Label8.caption : playing);
}

const Steps kNothing = [](PlaybackRig&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesFollowTheCaptions,
    ::testing::Values(
        FollowCase{"TheDiscsOwnOrder", {}, kNothing, {{1, 1}, {3, 3}, {5, 5}}, 1},
        FollowCase{"AProgrammedListOnceItPlays",
                   {},
                   [](PlaybackRig& rig) {
                       rig.click({5, 3, 4});
                       rig.vantor.Command4Click();
                   },
                   {{1, 5}, {2, 3}, {3, 4}},
                   5},
        FollowCase{"ARememberedListAtLoad", {"01:40:00  4- 2"}, kNothing, {{1, 4}, {2, 2}}, 4},
        // Button 2 shows track 2 of the list: the entry jumped to is track 2 of the disc.
        FollowCase{"AJumpToTheSecondEntry",
                   {"01:40:00  4- 2"},
                   [](PlaybackRig& rig) {
                       rig.vantor.Command4Click();
                       rig.vantor.Command1Click(2);
                   },
                   {{1, 4}, {2, 2}},
                   2},
        FollowCase{"TheNextEntryPlaysByItself",
                   {"01:40:00  4- 2"},
                   [](PlaybackRig& rig) {
                       rig.vantor.Command4Click();
                       for (int i = 0; i < 40 && rig.form().Label8.caption == "4"; ++i) rig.tick();
                   },
                   {{1, 4}, {2, 2}},
                   2},
        FollowCase{"TheListHasEnded",
                   {"01:40:00  4- 2"},
                   [](PlaybackRig& rig) {
                       rig.vantor.Command4Click();
                       rig.vantor.Command1Click(2);
                       for (int i = 0; i < 60 && !rig.form().Label8.caption.empty(); ++i)
                           rig.tick();
                   },
                   {{1, 4}, {2, 2}},
                   0}),
    [](const auto& test) { return std::string(test.param.name); });

// A disc without titles: nothing but numbers, no tooltip anywhere, and every caption as it would
// be with titles.
TEST(ControlNames, ADiscWithoutTitlesLooksAsBeforeAndIsStillNamed) {
    const Steps session = [](PlaybackRig& rig) {
        rig.vantor.FormLoad();
        rig.click({3, 1});
        rig.vantor.Command4Click();
        rig.tick(3000);
    };
    PlaybackRig plain({20, 20, 20});
    PlaybackRig titled({20, 20, 20});
    titled.titles.titles = FiveTitles();
    session(plain);
    session(titled);
    EXPECT_EQ(FormAndState(plain), FormAndState(titled));

    const VantorNames names = NamesOf(plain.form());
    EXPECT_EQ(names.Command1[1], (ControlName{"Track 3", "", ""}));
    EXPECT_EQ(names.Command1[2], (ControlName{"Track 1", "", ""}));
    for (const ControlName* display : {&names.Label1, &names.Label8, &names.Label9, &names.Label3})
        EXPECT_EQ(display->toolTip, "");
    EXPECT_EQ(names.Label8.description, "3");
}

TEST(ControlNames, TitlesAreThoseOfTheDiscTheLastScanFound) {
    PlaybackRig rig({20, 20});
    rig.titles.titles = {{"First", ""}, {{1, {"Old", ""}}}};
    rig.vantor.FormLoad();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: Old");

    // The reader now knows the next disc, but the buttons still show this one.
    rig.titles.titles = {{"Second", ""}, {{1, {"New", ""}}}};
    rig.vantor.Command4Click();
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: Old");

    rig.disc.insert(PlaybackRig::Frames({30, 30, 30}));
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: New");
    EXPECT_EQ(NamesOf(rig.form()).Command1[2].name, "Track 2");

    rig.disc.remove();
    rig.titles.titles = {};
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].toolTip, "");
    EXPECT_EQ(rig.titles.reads, 3);
}

TEST(ControlNames, TheButtonsBesideTheTrackButtonsSayWhatTheyDo) {
    PlaybackRig rig({20, 20, 20});
    rig.vantor.FormLoad();
    VantorNames names = NamesOf(rig.form());
    EXPECT_EQ(names.Command2.name, "Clear the play list");
    EXPECT_EQ(names.Command3.name, "Remove the last track from the play list");
    EXPECT_EQ(names.Command4.name, "Play");
    EXPECT_EQ(names.Command2.description, "");

    rig.vantor.Command4Click();
    names = NamesOf(rig.form());
    EXPECT_EQ(names.Command2.name, "Forward");
    EXPECT_EQ(names.Command3.name, "Rewind");
    EXPECT_EQ(names.Command2.description, "Click the colour bar to go forward in the track");
    EXPECT_EQ(names.Command1[0].name, "Unused track button");
}

struct ListCase {
    const char* name;
    std::vector<int> clicks;
    std::string text;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayListReadAsText : public ::testing::TestWithParam<ListCase> {};

TEST_P(PlayListReadAsText, Entries) {
    PlaybackRig rig({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
    rig.titles.titles = {{}, {{5, {"Five", ""}}, {12, {"Twelve", ""}}}};
    rig.vantor.FormLoad();
    for (int click : GetParam().clicks) rig.vantor.Command1Click(click);
    const ControlName list = NamesOf(rig.form()).Label2;
    EXPECT_EQ(list.name, "Play list");
    EXPECT_EQ(list.description, GetParam().text) << "'" << rig.form().Label2.caption << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayListReadAsText,
    ::testing::Values(ListCase{"Empty", {}, "empty"}, ListCase{"OneEntry", {3}, "3"},
                      ListCase{"TitledOrNot", {5, 3, 12}, "5. Five; 3; 12. Twelve"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ControlNames, TheColourBarTellsThePositionInTheTrack) {
    PlaybackRig rig({20, 30});
    rig.vantor.FormLoad();
    PositionName bar = NamesOf(rig.form()).Picture1;
    EXPECT_EQ(bar.name, "Position in track");
    EXPECT_EQ(bar.value, "");
    EXPECT_EQ(bar.seconds, 0);
    EXPECT_EQ(bar.lengthSeconds, 20);
    EXPECT_EQ(NamesOf(rig.form()).Label9.description, "0:00");

    rig.vantor.Command4Click();
    rig.vantor.Command1Click(2);
    rig.tick(7000);
    bar = NamesOf(rig.form()).Picture1;
    EXPECT_EQ(bar.value, rig.form().Label9.caption);
    EXPECT_EQ(bar.value, "0:07");
    EXPECT_NEAR(bar.seconds, 7, 0.5);
    EXPECT_EQ(bar.lengthSeconds, 30);
    EXPECT_EQ(NamesOf(rig.form()).Label9.description, "0:07");
}

TEST(ControlNames, NoDiscSaysWhy) {
    PlaybackRig rig({});
    rig.vantor.FormLoad();
    const ControlName message = NamesOf(rig.form()).Label6;
    EXPECT_EQ(message.name, "There is no audio CD in your drive or another CD player is on");
    EXPECT_FALSE(message.description.empty());
    EXPECT_EQ(message.description, rig.form().noDiscReason);
    EXPECT_EQ(message.toolTip, rig.form().noDiscReason);
}

}  // namespace
}  // namespace vantor
