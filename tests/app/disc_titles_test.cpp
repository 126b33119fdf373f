// SPDX-License-Identifier: GPL-3.0-or-later
// The titles of real images, read by the program's own disc sources, reach the player at its scan
// and show as the track buttons' tooltips and names and on the bus: sheets (UTF-8 and Latin-1),
// one FLAC per track with tags, a cdrdao TOC with CD-Text whose first track is data.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/SourceTitles.h"
#include "audio/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/DiscSelection.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryStore.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"
#include "player/ControlNames.h"
#include "player/Vantor.h"
#include "player/remote/RemoteView.h"

namespace vantor {
namespace {

using discfiles::Filled;
using discfiles::Joined;
using discfiles::PatternFrames;

// The player on the disc source the program would open for `path`, loaded.
struct PlayerOnImage {
    // Members are built in the order they are declared, whatever the order here. The clock comes
    // before the output, the disc before its titles, and the device before the channel; the player
    // is last because it is given the channel, the boxes, the store and the titles. Moving one up
    // would hand out a reference to something not yet built.
    explicit PlayerOnImage(const std::string& path)
        : disc(OpenDiscSource(path.c_str())), titles(*disc), device(disc, output) {
        // Loading scans the disc and takes its titles, so the tests can read the form as soon as
        // the constructor returns.
        vantor.FormLoad();
    }

    ManualClock clock;
    CountingAudioOutput output{clock};
    std::shared_ptr<DiscSource> disc;
    SourceTitles titles;
    StandInDevice device;
    MciChannel mci{device};
    FakeMessageBoxes boxes;
    MemoryStore store;
    Vantor vantor{mci, boxes, store, titles};
};

struct ImageCase {
    const char* name;
    // A function and not a finished path, because the folder exists only while the test body runs,
    // long after the table is described.
    std::function<std::string(const TempFolder&)> write;  // writes the image, gives its path
    // The keys are button numbers, which count audio tracks and not the disc's own tracks. An
    // empty text means that the button has no title to show.
    std::map<int, std::string> toolTips;                  // by track button
    std::string album;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

class TitlesOfImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(TitlesOfImages, ShowOnTheButtonsAndTheBus) {
    const ImageCase& c = GetParam();
    // Declared before the player, so it is removed after it and the image files outlast the disc
    // source that reads them.
    TempFolder folder;
    PlayerOnImage player(c.write(folder));
    // An image that failed to open would make each later check fail for the wrong reason, so the
    // test stops here and prints the source's own problem.
    ASSERT_GT(player.vantor.state().EntryCount, 0) << player.disc->problem();

    const VantorNames names = NamesOf(player.vantor.form());
    for (const auto& [button, toolTip] : c.toolTips) {
        const ControlName& name = names.Command1[static_cast<std::size_t>(button)];
        EXPECT_EQ(name.toolTip, toolTip) << "button " << button;
        // The title is cut out of the expected tooltip. In "3. Tin Whistle - Band" the ". " is at
        // 1 and the last " - " at 14, so the title starts at 3 and is 14 - 1 - 2 = 11 characters
        // long. Searching for the dash from the end lets a title hold " - ", but a performer in
        // this table may not.
        if (!toolTip.empty()) {
            // "3. Tin Whistle - Band" names the button "Track 3: Tin Whistle".
            const std::string title = toolTip.substr(toolTip.find(". ") + 2,
                                                     toolTip.rfind(" - ") - toolTip.find(". ") - 2);
            EXPECT_EQ(name.name, "Track " + std::to_string(button) + ": " + title);
        } else {
            // Without a title the button keeps its plain number as its name, and nothing of the
            // performer or album is added.
            EXPECT_EQ(name.name, "Track " + std::to_string(button));
        }
    }
    // Nothing has been played, so the track seen here is the one the load itself leaves current.
    const RemoteView view = ViewOf(player.vantor);
    ASSERT_TRUE(view.track.has_value());
    EXPECT_EQ(view.track->album, c.album);
}

// The sheet and the tags are mixed field by field. Track 2 has a title in both and the sheet's is
// shown, while its artist and the album still come from the tags.
std::string Flacs(const TempFolder& folder) {
    // Each file holds 300 CD frames, which is 4 seconds at 75 frames a second.
    const auto flac = [&](const char* file, int tag, const char* title) {
        discfiles::SoundShape shape;
        shape.title = title;
        shape.artist = "Ann";
        shape.album = "Tagged Album";
        discfiles::WriteSoundFile(folder.path(file), PatternFrames(tag, 300), shape);
    };
    // The sheet gives track 1 no title, so this tag is the one that shows.
    flac("01.flac", 1, "Headlights");
    flac("02.flac", 2, "Tag Loses");
    folder.write("disc.cue",
                 "FILE \"01.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "FILE \"02.flac\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Sheet Wins\"\n"
                 "    INDEX 01 00:00:00\n");
    return folder.path("disc.cue");
}

// Tags that would set a terminal's title through playerctl, and turn the tooltip around.
std::string FlacWithControls(const TempFolder& folder) {
    discfiles::SoundShape shape;
    // An octal escape takes at most three digits, so the ] and the x stay ordinary characters. The
    // escape and bell characters are dropped while the text between them stays, which gives
    // "esc]0;pwnedx".
    shape.title = "esc\033]0;pwned\007x";
    // U+202E, the right-to-left override, from its bytes: no literal here holds one open.
    shape.artist = std::string{'\xE2', '\x80', '\xAE'} + "knab";
    // A tab is not dropped as the other control characters are: it becomes a space, or the two
    // words would run together.
    shape.album = "Tab\tAlbum";
    discfiles::WriteSoundFile(folder.path("01.flac"), PatternFrames(1, 300), shape);
    folder.write("disc.cue", "FILE \"01.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    return folder.path("disc.cue");
}

// The data is 900 frames, or 12 seconds. The sheets here start their last track at 00:08:00 at the
// latest, frame 600, which leaves it 300 frames. A sheet with later tracks needs more data, and
// its FILE line must name disc.bin.
std::string Sheet(const TempFolder& folder, const std::string& sheet) {
    folder.write("disc.bin", PatternFrames(1, 900));
    folder.write("disc.cue", sheet);
    return folder.path("disc.cue");
}

// The names become parts of test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitlesOfImages,
    ::testing::Values(
        ImageCase{"ASheetWithATitlePerTrack",
                  [](const TempFolder& folder) {
                      // Track 1 takes the performer of the whole disc and track 3 its own. Track 2
                      // has no title, and the disc's performer alone does not give it a tooltip.
                      // The TITLE without quotes is read to the end of its line.
                      return Sheet(folder,
                                   "PERFORMER \"CD-Vantor\"\nTITLE \"Demo\"\nFILE disc.bin BINARY\n"
                                   "  TRACK 01 AUDIO\n    TITLE \"Morning Bells\"\n"
                                   "    INDEX 01 00:00:00\n"
                                   "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
                                   "  TRACK 03 AUDIO\n    TITLE Tin Whistle\n"
                                   "    PERFORMER Guest\n    INDEX 01 00:08:00\n");
                  },
                  {{1, "1. Morning Bells - CD-Vantor"}, {2, ""}, {3, "3. Tin Whistle - Guest"}},
                  "Demo"},
        ImageCase{"ALatin1Sheet",
                  [](const TempFolder& folder) {
                      // The bytes are not valid UTF-8, so they are read as Latin-1 and shown as
                      // UTF-8: E9 becomes C3 A9.
                      return Sheet(folder,
                                   "TITLE \"Caf\xE9\"\nFILE disc.bin BINARY\n"
                                   "  TRACK 01 AUDIO\n    TITLE \"Cr\xE8me\"\n"
                                   "    PERFORMER \"J\xF6rg\"\n    INDEX 01 00:00:00\n");
                  },
                  {{1, "1. Cr\xC3\xA8me - J\xC3\xB6rg"}},
                  "Caf\xC3\xA9"},
        ImageCase{"OneFlacPerTrackWithTags",
                  Flacs,
                  {{1, "1. Headlights - Ann"}, {2, "2. Sheet Wins - Ann"}},
                  "Tagged Album"},
        ImageCase{"TagsWithControlAndDirectionCharacters",
                  FlacWithControls,
                  {{1, "1. esc]0;pwnedx - knab"}},
                  "Tab Album"},
        // The data track is no button: audio track 1 is the disc's track 2, and its CD-Text.
        ImageCase{"ATocWithCdTextAndADataTrackFirst",
                  [](const TempFolder& folder) {
                      // Three stretches of 300 frames, 4 seconds each: first the data track, then
                      // the two audio tracks. The offsets in the TOC below, 00:04:00 and 00:08:00,
                      // depend on these lengths.
                      folder.write("disc.bin",
                                   Joined({Filled(300 * kBytesPerFrame), PatternFrames(2, 300),
                                           PatternFrames(3, 300)}));
                      // "Dawn" has no performer and takes the disc's, while "Dusk" has its own.
                      // The title "Data" must not appear on a button.
                      folder.write(
                          "disc.toc",
                          "CD_ROM\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 {\n"
                          "    TITLE \"Night Drive\"\n    PERFORMER \"The Tapes\"\n  }\n}\n"
                          "TRACK MODE1_RAW\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Data\"\n  }\n}\n"
                          "DATAFILE \"disc.bin\" 00:04:00\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Dawn\"\n  }\n}\n"
                          "FILE \"disc.bin\" SWAP 00:04:00 00:04:00\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Dusk\"\n"
                          "    PERFORMER \"Ann\"\n  }\n}\n"
                          "FILE \"disc.bin\" SWAP 00:08:00 00:04:00\n");
                      return folder.path("disc.toc");
                  },
                  {{1, "1. Dawn - The Tapes"}, {2, "2. Dusk - Ann"}},
                  "Night Drive"},
        ImageCase{"ASheetWithoutTitles",
                  [](const TempFolder& folder) {
                      // Empty titles must not keep the disc from loading: the bus still has a
                      // track, with an empty album.
                      return Sheet(folder,
                                   "FILE disc.bin BINARY\n  TRACK 01 AUDIO\n"
                                   "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                                   "    INDEX 01 00:04:00\n");
                  },
                  {{1, ""}, {2, ""}},
                  ""}),
    [](const auto& test) { return std::string(test.param.name); });

// text is keyed by the disc's track numbers and titles by audio track numbers; the layout is what
// leads from one to the other.
struct MappingCase {
    const char* name;
    std::optional<DiscLayout> layout;
    DiscText text;
    DiscTitles titles;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class TitlesByAudioTrackOf : public ::testing::TestWithParam<MappingCase> {};

TEST_P(TitlesByAudioTrackOf, Layout) {
    EXPECT_EQ(TitlesByAudioTrack(GetParam().layout, GetParam().text), GetParam().titles);
}

// The three titles differ and track 2 alone has a performer, so a mapping that slips by one shows
// in both fields.
const DiscText kText{{"Album", "Band"},
                     {{1, {"One", ""}}, {2, {"Two", "Guest"}}, {3, {"Three", ""}}}};

// The last list of a layout holds the disc's number for each audio track, and an empty list means
// they count from 1. With {2, 3}, button 1 takes "Two" and button 2 takes "Three", while "One" is
// left out. A layout with one start keeps track 1 and drops the text for 2 and 3. Without a layout
// even the album is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitlesByAudioTrackOf,
    ::testing::Values(MappingCase{"NumberedAsOnTheDisc",
                                  DiscLayout{{0, 100, 200}, 300, {}},
                                  kText,
                                  {{"Album", "Band"},
                                   {{1, {"One", ""}}, {2, {"Two", "Guest"}}, {3, {"Three", ""}}}}},
                      MappingCase{"ADataTrackFirst",
                                  DiscLayout{{0, 100}, 200, {2, 3}},
                                  kText,
                                  {{"Album", "Band"}, {{1, {"Two", "Guest"}}, {2, {"Three", ""}}}}},
                      MappingCase{"TextForTracksTheDiscHasNot",
                                  DiscLayout{{0}, 100, {}},
                                  kText,
                                  {{"Album", "Band"}, {{1, {"One", ""}}}}},
                      MappingCase{"NoDisc", std::nullopt, kText, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// What the disc carries wins, field by field; the looked-up titles fill the rest, by the disc's
// own track numbers, so a disc whose first track is data takes them on the right buttons.
struct FillCase {
    const char* name;
    // An empty string counts as missing here, the same as a track that has no entry.
    DiscText own;
    DiscText lookedUp;
    DiscLayout layout;
    DiscTitles titles;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class LookedUpTitlesFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(LookedUpTitlesFill, WhatTheDiscLeavesEmpty) {
    const FillCase& c = GetParam();
    // The two texts are merged while both still use the disc's numbers, and mapped to buttons
    // afterwards. In the other order, a disc with data first would have its titles moved before
    // the looked-up ones are matched to them.
    EXPECT_EQ(TitlesByAudioTrack(c.layout, FilledFrom(c.own, c.lookedUp)), c.titles);
}

const DiscText kLookedUp{{"Looked Album", "Looked Band"},
                         {{1, {"L1", "Looked Band"}}, {2, {"L2", ""}}, {3, {"L3", "Guest"}}}};

// In the second case the disc gives the album and the looked-up text the band. Track 1 is taken
// whole, track 2 keeps "Own Two" and has no performer on either side, and track 3 joins the
// looked-up "L3" with the disc's "Own Guest".
INSTANTIATE_TEST_SUITE_P(
    Cases, LookedUpTitlesFill,
    ::testing::Values(
        FillCase{"ADiscWithoutTitles",
                 {},
                 kLookedUp,
                 DiscLayout{{0, 100, 200}, 300, {}},
                 {{"Looked Album", "Looked Band"},
                  {{1, {"L1", "Looked Band"}}, {2, {"L2", ""}}, {3, {"L3", "Guest"}}}}},
        FillCase{"TheDiscsOwnWinFieldByField",
                 DiscText{{"Own Album", ""}, {{2, {"Own Two", ""}}, {3, {"", "Own Guest"}}}},
                 kLookedUp,
                 DiscLayout{{0, 100, 200}, 300, {}},
                 {{"Own Album", "Looked Band"},
                  {{1, {"L1", "Looked Band"}}, {2, {"Own Two", ""}}, {3, {"L3", "Own Guest"}}}}},
        FillCase{"ADataTrackFirst",
                 {},
                 kLookedUp,
                 DiscLayout{{0, 100}, 200, {2, 3}},
                 {{"Looked Album", "Looked Band"}, {{1, {"L2", ""}}, {2, {"L3", "Guest"}}}}},
        FillCase{"NothingLookedUp",
                 DiscText{{"Own Album", ""}, {{1, {"Own One", ""}}}},
                 {},
                 DiscLayout{{0, 100}, 200, {}},
                 {{"Own Album", ""}, {{1, {"Own One", ""}}}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vantor
