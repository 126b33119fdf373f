// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltips and the names a screen reader says of the player's controls, read off the form
// state: each follows the caption it stands beside, and a disc without titles looks as before.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "player/ControlNames.h"

namespace vantor {
namespace {

// Checks the names, descriptions and tooltips worked out from the state of the form. TrackToolTip
// is called directly; the other tests pass a form to NamesOf, either one from a PlaybackRig driven
// through loading, clicks and ticks, or one filled in by hand. With a rig, the titles are set
// before FormLoad, because the form takes them over when a disc is scanned. NamesOf returns a
// snapshot, so the tests call it again after a step whose effect they want to see. Rename instead
// brings an existing snapshot from an old form to a new one, and the last suite holds it to what
// NamesOf gives for the new form.
struct ToolTipCase {
    const char* name;
    DiscTitles titles;
    int track;
    std::string toolTip;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const ToolTipCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackToolTipOf : public ::testing::TestWithParam<ToolTipCase> {};

TEST_P(TrackToolTipOf, Track) {
    EXPECT_EQ(TrackToolTip(GetParam().titles, GetParam().track), GetParam().toolTip);
}

// The braces hold the disc's title and performer, then track number to title and performer. Track
// 12, "Coda", has no performer of its own, so the disc's "Band" fills in; with neither, the " - "
// goes too. An empty title, a track missing from the map and track 0 all give an empty tooltip.
// The case names become test names, so they must be unique and keep to letters, digits and
// underscores.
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
    // "Band" stands at the disc only and the tracks' performers stay empty, so tooltips made from
    // these titles use the fallback: track 2 reads "2. Song 2 - Band".
    DiscTitles titles{{"Album", "Band"}, {}};
    for (int t = 1; t <= 5; ++t) titles.tracks[t] = {"Song " + std::to_string(t), ""};
    return titles;
}

using Steps = std::function<void(PlaybackRig&)>;

// One run of the rig: `store` is there before the form loads, `steps` run after it, and the rest
// is what must show then. `buttons` lists just the buttons to check, counted from 1.
struct FollowCase {
    const char* name;
    // An entry starts with the length of the disc it belongs to. Five tracks of 20 s make 100 s,
    // so "01:40:00  4- 2" matches the rig's disc and lists track 4, then track 2.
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
    // Set before FormLoad, whose scan reads the titles; set later, they would not reach the form
    // until another scan.
    rig.titles.titles = FiveTitles();
    rig.vantor.FormLoad();
    c.steps(rig);

    const VantorNames names = NamesOf(rig.form());
    for (const auto& [index, track] : c.buttons) {
        const std::string number = std::to_string(track);
        // The caption comes first because the expected texts are built from the same number. For
        // {1, 5}, button 1 must read "5", be named "Track 5: Song 5" and have the tooltip "5. Song
        // 5 - Band".
        ASSERT_EQ(rig.form().Command1[static_cast<std::size_t>(index)].caption, number);
        const ControlName& button = names.Command1[static_cast<std::size_t>(index)];
        EXPECT_EQ(button.name, "Track " + number + ": Song " + number) << "button " << index;
        EXPECT_EQ(button.toolTip, number + ". Song " + number + " - Band") << "button " << index;
    }
    // No track on the display means an empty tooltip, not one with a bare "0.".
    const std::string playing = c.display == 0 ? ""
                                               : std::to_string(c.display) + ". Song " +
                                                     std::to_string(c.display) + " - Band";
    // These four labels share one tooltip, that of the track playing, whichever of them the
    // pointer rests on.
    for (const ControlName* display : {&names.Label1, &names.Label8, &names.Label9, &names.Label3})
        EXPECT_EQ(display->toolTip, playing);
    // The value labels are named by word and value; their descriptions are left to the tooltip.
    EXPECT_EQ(names.Label8.name,
              c.display == 0 ? "Track number" : "Track number " + std::to_string(c.display));
    for (const ControlName* display : {&names.Label8, &names.Label9, &names.Label3})
        EXPECT_EQ(display->description, "");
}

// A callable that does nothing, since calling an empty std::function would throw. The case then
// checks the form as FormLoad left it.
const Steps kNothing = [](PlaybackRig&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesFollowTheCaptions,
    ::testing::Values(
        FollowCase{"TheDiscsOwnOrder", {}, kNothing, {{1, 1}, {3, 3}, {5, 5}}, 1},
        FollowCase{"AProgrammedListOnceItPlays",
                   {},
                   [](PlaybackRig& rig) {
                       // The clicks program the list 5, 3, 4. Once it plays, buttons 1 to 3 carry
                       // those tracks in the order of the list, not of the disc.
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
                       // Play has to come first: a track button jumps only while the list plays,
                       // and before that a click would append to the list.
                       rig.vantor.Command4Click();
                       rig.vantor.Command1Click(2);
                   },
                   {{1, 4}, {2, 2}},
                   2},
        FollowCase{"TheNextEntryPlaysByItself",
                   {"01:40:00  4- 2"},
                   [](PlaybackRig& rig) {
                       rig.vantor.Command4Click();
                       // Track 4 lasts 20 s, which is 40 ticks of 500 ms. The loop stops as soon
                       // as the display leaves "4"; the bound keeps a display that never moves
                       // from hanging the test, and the check for track 2 then fails.
                       for (int i = 0; i < 40 && rig.form().Label8.caption == "4"; ++i) rig.tick();
                   },
                   {{1, 4}, {2, 2}},
                   2},
        FollowCase{"TheListHasEnded",
                   {"01:40:00  4- 2"},
                   [](PlaybackRig& rig) {
                       rig.vantor.Command4Click();
                       rig.vantor.Command1Click(2);
                       // The jump to the last entry leaves 20 s to play, and 60 ticks allow 30 s.
                       // An empty track number marks the end of the list, while the buttons go on
                       // showing 4 and 2.
                       for (int i = 0; i < 60 && !rig.form().Label8.caption.empty(); ++i)
                           rig.tick();
                   },
                   {{1, 4}, {2, 2}},
                   0}),
    [](const auto& test) { return std::string(test.param.name); });

// A disc without titles: nothing but numbers, no tooltip anywhere, and every caption as it would
// be with titles.
TEST(ControlNames, ADiscWithoutTitlesLooksAsBeforeAndIsStillNamed) {
    // Loading is part of the session, so that the titled rig can be given its titles before its
    // form is loaded.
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
    // The two rigs differ in their titles alone, so equal results mean that titles change nothing
    // FormAndState gathers.
    EXPECT_EQ(FormAndState(plain), FormAndState(titled));

    const VantorNames names = NamesOf(plain.form());
    // The list is 3, 1, so button 1 stands for track 3. Without a title the name ends at the
    // number, with no colon after it.
    EXPECT_EQ(names.Command1[1], (ControlName{"Track 3", "", ""}));
    EXPECT_EQ(names.Command1[2], (ControlName{"Track 1", "", ""}));
    for (const ControlName* display : {&names.Label1, &names.Label8, &names.Label9, &names.Label3})
        EXPECT_EQ(display->toolTip, "");
    EXPECT_EQ(names.Label8.name, "Track number 3");
}

// What the disc source tells beside its titles (a guess made for a file of an image) is a line
// of the display's tooltip after the track's, not what a screen reader says for the track; a
// rename at a tick keeps it once.
TEST(ControlNames, TheDiscsNotesAreALineOfTheDisplaysTooltip) {
    const std::string note = R"("CDDA.BIN" read as "cdda.bin")";
    for (const bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "with titles" : "without titles");
        PlaybackRig rig({20, 20, 20, 20, 20});
        rig.titles.titles = titled ? FiveTitles() : DiscTitles{};
        // The notes go in after the titles, because assigning the whole DiscTitles on the line
        // above replaces its notes as well.
        rig.titles.titles.notes = {note};
        rig.vantor.FormLoad();
        rig.vantor.Command4Click();
        // A copy, not a reference: the tick changes the rig's form, and Rename needs the form as
        // it was when `names` was made.
        const VantorForm before = rig.form();
        VantorNames names = NamesOf(before);
        rig.tick(3000);
        // Makes sure the tick changed something. With equal forms Rename would have no work, and
        // the checks below would prove nothing about it.
        ASSERT_NE(rig.form().Label9.caption, before.Label9.caption);
        Rename(names, before, rig.form());

        const std::string track = titled ? "1. Song 1 - Band" : "";
        // The line break belongs between two texts only. Without titles the note stands alone,
        // with no empty line before it.
        const std::string tip = titled ? track + "\n" + note : note;
        for (const ControlName* display :
             {&names.Label1, &names.Label8, &names.Label9, &names.Label3})
            EXPECT_EQ(display->toolTip, tip);
        // Named by word and value; its description is the tooltip, as the toolkit reads it.
        EXPECT_EQ(names.Label8.name, "Track number " + rig.form().Label8.caption);
        EXPECT_EQ(names.Label8.description, "");
        // The renamed tooltip must equal one read afresh, so a note added a second time by Rename
        // would show here.
        EXPECT_EQ(names.Label9.toolTip, NamesOf(rig.form()).Label9.toolTip);
    }
}

TEST(ControlNames, TitlesAreThoseOfTheDiscTheLastScanFound) {
    PlaybackRig rig({20, 20});
    rig.titles.titles = {{"First", ""}, {{1, {"Old", ""}}}};
    rig.vantor.FormLoad();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: Old");

    // The reader now knows the next disc, but the buttons still show this one.
    rig.titles.titles = {{"Second", ""}, {{1, {"New", ""}}}};
    // Neither Play nor a tick over an unchanged disc scans again, so the form keeps the titles it
    // took at load.
    rig.vantor.Command4Click();
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: Old");

    // Three tracks of 30 s replace two of 20 s, and the next tick sees the change and scans. The
    // new titles name track 1 only, so button 2 falls back to "Track 2".
    rig.disc.insert(PlaybackRig::Frames({30, 30, 30}));
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].name, "Track 1: New");
    EXPECT_EQ(NamesOf(rig.form()).Command1[2].name, "Track 2");

    rig.disc.remove();
    rig.titles.titles = {};
    rig.tick();
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].toolTip, "");
    // One read each for the load, the new disc and the removal. Reading at Play or at an ordinary
    // tick would make this number larger.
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
    // Read again because the earlier names are a snapshot and do not follow the form. Playing
    // turns the two list buttons into Forward and Rewind.
    names = NamesOf(rig.form());
    EXPECT_EQ(names.Command2.name, "Forward");
    EXPECT_EQ(names.Command3.name, "Rewind");
    EXPECT_EQ(names.Command2.description, "Click the colour bar to go forward in the track");
    // The track buttons count from 1, so slot 0 stands for no track, yet it still gets a name.
    EXPECT_EQ(names.Command1[0].name, "Unused track button");
}

// `clicks` are the track buttons pressed in order before playing, and `text` is the list as the
// description should tell it.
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
    // Only tracks 5 and 12 have titles, so one list can mix titled and untitled entries, and 12
    // brings in a number of two digits.
    rig.titles.titles = {{}, {{5, {"Five", ""}}, {12, {"Twelve", ""}}}};
    rig.vantor.FormLoad();
    for (int click : GetParam().clicks) rig.vantor.Command1Click(click);
    const ControlName list = NamesOf(rig.form()).Label2;
    EXPECT_EQ(list.name, "Play list");
    // The raw caption is added to a failure, to tell a wrong list from a right one read wrongly.
    EXPECT_EQ(list.description, GetParam().text) << "'" << rig.form().Label2.caption << "'";
}

// Entries are joined by "; " and an untitled one is its number alone: 5, 3, 12 gives "5. Five; 3;
// 12. Twelve". An empty list is told as "empty", so that the description is not blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayListReadAsText,
    ::testing::Values(ListCase{"Empty", {}, "empty"}, ListCase{"OneEntry", {3}, "3"},
                      ListCase{"TitledOrNot", {5, 3, 12}, "5. Five; 3; 12. Twelve"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ControlNames, TheColourBarTellsThePositionInTheTrack) {
    PlaybackRig rig({20, 30});
    rig.vantor.FormLoad();
    // Before Play the bar already has the length of the first track, 20 s. Its value is empty, yet
    // the description and the name of Label9 spell the start out as "0:00".
    PositionName bar = NamesOf(rig.form()).Picture1;
    EXPECT_EQ(bar.name, "Position in track");
    EXPECT_EQ(bar.value, "");
    EXPECT_EQ(bar.seconds, 0);
    EXPECT_EQ(bar.lengthSeconds, 20);
    EXPECT_EQ(bar.description, "0:00 of " + rig.form().Label3.caption);
    EXPECT_EQ(NamesOf(rig.form()).Label9.name, "Elapsed time 0:00");

    rig.vantor.Command4Click();
    rig.vantor.Command1Click(2);
    rig.tick(7000);
    // The jump to track 2 starts its time at zero, so a tick of 7000 ms gives "0:07" of 30 s. The
    // seconds get a tolerance, while the caption must match exactly.
    bar = NamesOf(rig.form()).Picture1;
    EXPECT_EQ(bar.value, rig.form().Label9.caption);
    EXPECT_EQ(bar.value, "0:07");
    EXPECT_NEAR(bar.seconds, 7, 0.5);
    EXPECT_EQ(bar.lengthSeconds, 30);
    EXPECT_EQ(bar.description, "0:07 of " + rig.form().Label3.caption);
    EXPECT_EQ(NamesOf(rig.form()).Label9.name, "Elapsed time 0:07");
    EXPECT_EQ(NamesOf(rig.form()).Label3.name, "Track length " + rig.form().Label3.caption);
}

// A screen reader reviewing the display reads names: the labels that carry their own words are
// named by them as they read on the screen, their columns of spaces as one.
TEST(ControlNames, TheTotalsAreNamedAsTheyShow) {
    // A form of its own, without a rig, has empty captions, for which the two labels fall back to
    // fixed names.
    VantorForm form;
    EXPECT_EQ(NamesOf(form).Label7.name, "Total time");
    EXPECT_EQ(NamesOf(form).Label10.name, "Time of the songs after this one");
    // The run of four spaces becomes one, giving "Total time: 02:00". In the next caption the
    // leading spaces go as well.
    form.Label7.caption = "Total time:    02:00";
    form.Label10.caption = "  Total time for all songs after this one  1:20";
    EXPECT_EQ(NamesOf(form).Label7.name, "Total time: 02:00");
    EXPECT_EQ(NamesOf(form).Label10.name, "Total time for all songs after this one 1:20");
    EXPECT_EQ(NamesOf(form).Label7.description, "");
}

// The track button that has just appended its index tells the list in its description, which a
// screen reader says of the focused button; a click that appends nothing tells nothing.
TEST(ControlNames, ATrackButtonTellsTheListItAppendedTo) {
    PlaybackRig rig({20, 20, 20, 20, 20});
    rig.titles.titles = {{}, {{2, {"Two", ""}}}};
    rig.vantor.FormLoad();
    rig.vantor.resjustClick(kRememberList);
    rig.vantor.Command1Click(3);
    rig.vantor.Command1Click(2);
    VantorNames names = NamesOf(rig.form());
    // Button 2 was the last to append, so it tells the whole list and not just its own entry.
    // Track 3 has no title and stays a bare number.
    EXPECT_EQ(names.Command1[2].description, "Play list 3; 2. Two");
    EXPECT_EQ(names.Command1[3].description, "");

    rig.vantor.Command3Click();  // "<" takes the 2 off: the button appended nothing now
    names = NamesOf(rig.form());
    EXPECT_EQ(names.Command1[2].description, "");
    // Button 3 must not take over the telling, although its entry is now the last in the list
    // again.
    EXPECT_EQ(names.Command1[3].description, "");

    // Appends once more so that a button has a list to tell right before Play; the empty
    // descriptions that follow are then due to playing.
    rig.vantor.Command1Click(3);
    rig.vantor.Command4Click();  // playing: the buttons jump, they no longer program
    EXPECT_EQ(NamesOf(rig.form()).Command1[1].description, "");
    EXPECT_EQ(NamesOf(rig.form()).Command1[3].description, "");
}

TEST(ControlNames, NoDiscSaysWhy) {
    // A rig without tracks stands for a drive with no disc.
    PlaybackRig rig({});
    rig.vantor.FormLoad();
    const ControlName message = NamesOf(rig.form()).Label6;
    EXPECT_EQ(message.name, "There is no audio CD in your drive or another CD player is on");
    // Checked on its own because the two comparisons below would also hold if the reason were
    // empty everywhere.
    EXPECT_FALSE(message.description.empty());
    EXPECT_EQ(message.description, rig.form().noDiscReason);
    EXPECT_EQ(message.toolTip, rig.form().noDiscReason);
}

// While what plays is not heard, the display tells the track first, then why: in its tooltips and
// as the description of the track number; the captions stay as they are.
TEST(ControlNames, TheDisplayTellsWhyTheMusicIsNotHeard) {
    VantorForm form;
    form.titles = FiveTitles();
    form.Label8.caption = "2";
    form.Label9.caption = "0:07";
    form.soundReason = "The sound server went away; waiting for it.";
    const VantorNames names = NamesOf(form);
    // The track's tooltip and the reason are joined by a line break, the track first.
    const std::string told = "2. Song 2 - Band\nThe sound server went away; waiting for it.";
    EXPECT_EQ(names.Label8.toolTip, told);
    EXPECT_EQ(names.Label8.description, "") << "the toolkit reads the tooltip in its place";
    EXPECT_EQ(names.Label9.toolTip, told);
    EXPECT_EQ(names.Label1.toolTip, told);
    EXPECT_EQ(names.Label9.name, "Elapsed time 0:07") << "the elapsed time is still told as shown";

    // The track number is still "2", but with no title there is no text for the track, so the
    // reason stands without a line break before it.
    form.titles = {};  // a disc without titles: only the reason
    EXPECT_EQ(NamesOf(form).Label8.toolTip, "The sound server went away; waiting for it.");
    form.soundReason.clear();
    EXPECT_EQ(NamesOf(form).Label8.toolTip, "") << "heard again, the tooltip is as before";
}

// Every name as one line of text, so a failure shows which control's name is wrong.
std::string Listed(const VantorNames& names) {
    // Writes names as text so that two sets can be compared with one check. A control left out
    // here is not compared, so a new member of VantorNames needs a line of its own.
    std::string text;
    const auto line = [&text](const std::string& control, const ControlName& name) {
        text += control + ": " + name.name + " | " + name.description + " | " + name.toolTip + "\n";
    };
    for (std::size_t i = 0; i < names.Command1.size(); ++i) {
        line("Command1_" + std::to_string(i), names.Command1[i]);
    }
    // Pairs the label to print with a pointer to the member, so that one loop can read the
    // controls, which are separate members and not an array.
    const std::pair<const char*, const ControlName VantorNames::*> controls[] = {
        {"Command2", &VantorNames::Command2}, {"Command3", &VantorNames::Command3},
        {"Command4", &VantorNames::Command4}, {"Label1", &VantorNames::Label1},
        {"Label2", &VantorNames::Label2},     {"Label3", &VantorNames::Label3},
        {"Label4", &VantorNames::Label4},     {"Label5", &VantorNames::Label5},
        {"Label6", &VantorNames::Label6},     {"Label7", &VantorNames::Label7},
        {"Label8", &VantorNames::Label8},     {"Label9", &VantorNames::Label9},
        {"Label10", &VantorNames::Label10},   {"Label11", &VantorNames::Label11},
        {"Label12", &VantorNames::Label12},   {"Picture2", &VantorNames::Picture2},
        {"Line1", &VantorNames::Line1},       {"client", &VantorNames::client}};
    for (const auto& [control, name] : controls) line(control, names.*name);
    // The bar is written apart because a PositionName has a value, seconds and a length where a
    // ControlName has a tooltip.
    const PositionName& bar = names.Picture1;
    text += "Picture1: " + bar.name + " | " + bar.value + " | " + std::to_string(bar.seconds) +
            " of " + std::to_string(bar.lengthSeconds) + " | " + bar.description + "\n";
    return text;
}

// Track 2 of five titled ones plays 7 s in, from a list of 2 and 3.
VantorForm PlayingForm() {
    VantorForm form;
    form.titles = FiveTitles();
    for (int t = 1; t <= 5; ++t) form.Command1[t] = {std::to_string(t), true};
    form.Label2 = {"  2-3", false};
    form.Label8.caption = "2";
    form.Label9.caption = "0:07";
    form.Label3.caption = "0:20";
    form.Label7.caption = " 1:40 ";
    form.Label10 = {" 0:20", true};
    // The numbers fit together in milliseconds: track 2 runs from 20000 to 40000 and the position
    // is 27000. That is 7000 in, the "0:07" shown, and 7000 of 20000 is 0.35.
    form.Label12.set("20000");
    form.Label4.set("40000");
    form.Label5.caption = "27000";
    form.Label11.set("0.35");
    return form;
}

// `change` is applied twice in a row, so it must also work on its own result. Appending changes
// the form both times; setting a fixed value leaves the second round with nothing changed.
struct RenameCase {
    const char* name;
    std::function<void(VantorForm&)> change;
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.name;
}

class RenameFollowsTheForm : public ::testing::TestWithParam<RenameCase> {};

// Renaming after one change gives the names read afresh, and so does a chain of them: a field a
// group of names reads and Rename does not watch shows here.
TEST_P(RenameFollowsTheForm, AsNamesOfDoes) {
    const VantorForm before = PlayingForm();
    VantorForm after = before;
    GetParam().change(after);
    // Rename counts on `names` belonging to the form given as the old one, and it updates them in
    // place.
    VantorNames names = NamesOf(before);
    Rename(names, before, after);
    EXPECT_EQ(Listed(names), Listed(NamesOf(after)));

    VantorForm again = after;
    GetParam().change(again);
    // `names` now stands for `after`, which is therefore the old form of this round. A name left
    // stale by the first round would be carried into this one.
    Rename(names, after, again);
    EXPECT_EQ(Listed(names), Listed(NamesOf(again)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RenameFollowsTheForm,
    ::testing::Values(
        RenameCase{"Nothing", [](VantorForm&) {}},
        RenameCase{"ATick",
                   [](VantorForm& f) {
                       // The position goes from 27000 to 27500 and then to 28000. The other
                       // captions only have to differ, not make sense: the elapsed time becomes
                       // "0:070".
                       f.Label5.caption = std::to_string(std::stoi(f.Label5.caption) + 500);
                       f.Label11.set(f.Label11.caption() + "5");
                       f.Label9.caption += "0";
                       f.Picture2Left += 100;
                   }},
        RenameCase{"ATrackButtonCaption", [](VantorForm& f) { f.Command1[4].caption = "5"; }},
        RenameCase{"ATrackButtonEmptied", [](VantorForm& f) { f.Command1[5].caption.clear(); }},
        RenameCase{"TheTitles",
                   [](VantorForm& f) {
                       // Track 2 is both on the display and in the list, so its title reaches
                       // several names at once. Track 3 gains a performer of its own, which
                       // replaces "Band" in its tooltip.
                       f.titles.tracks[2].title += " (live)";
                       f.titles.tracks[3].performer += "Guest";
                   }},
        RenameCase{"ClearBecomesForward", [](VantorForm& f) { f.Command2.caption = "Forward"; }},
        RenameCase{"BackBecomesRewind", [](VantorForm& f) { f.Command3.caption = "Rewind"; }},
        RenameCase{"PlayCaption", [](VantorForm& f) { f.Command4.caption += "!"; }},
        RenameCase{"TheTrackShown", [](VantorForm& f) { f.Label8.caption = "3"; }},
        RenameCase{"TheTrackShownEmptied", [](VantorForm& f) { f.Label8.caption.clear(); }},
        RenameCase{"ElapsedEmptiedWhileCued", [](VantorForm& f) { f.Label9.caption.clear(); }},
        RenameCase{"PlayingTrackCaption", [](VantorForm& f) { f.Label1.caption += "."; }},
        RenameCase{"TrackLength",
                   [](VantorForm& f) { f.Label3.caption = "0:2" + f.Label3.caption; }},
        RenameCase{"TotalTime", [](VantorForm& f) { f.Label7.caption += "1 "; }},
        RenameCase{"RemainingTime", [](VantorForm& f) { f.Label10.caption += "5 "; }},
        RenameCase{"ThePlayList", [](VantorForm& f) { f.Label2.caption += "-4"; }},
        RenameCase{"NoDiscMessage", [](VantorForm& f) { f.Label6.caption += " now "; }},
        RenameCase{"NoDiscReason", [](VantorForm& f) { f.noDiscReason += "gone"; }},
        RenameCase{"SoundReason", [](VantorForm& f) { f.soundReason += "Not heard. "; }},
        RenameCase{"TrackWindowStart",
                   [](VantorForm& f) { f.Label12.set(f.Label12.caption() + "1"); }},
        RenameCase{"TrackWindowEnd", [](VantorForm& f) { f.Label4.set(f.Label4.caption() + "0"); }},
        RenameCase{"PositionOnly", [](VantorForm& f) { f.Label5.caption += "1"; }},
        // Programming: the default button before and after tells or stops telling the list.
        RenameCase{"AButtonAppends",
                   [](VantorForm& f) {
                       f.Command3.caption = "<";
                       f.Label2.visible = true;
                       // Switching between 4 and 5 moves the default button again in the second
                       // round. From 4 it goes to 5, and the list text gains "- 5", so the telling
                       // has to pass from one button to the other.
                       f.defaultButton = f.defaultButton == 4 ? 5 : 4;
                       f.Label2.caption += "- " + std::to_string(f.defaultButton);
                   }},
        RenameCase{"TheListShown", [](VantorForm& f) { f.Label2.visible = !f.Label2.visible; }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
