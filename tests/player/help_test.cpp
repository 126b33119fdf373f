// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"

namespace vantor {
namespace {

// Splits at line feeds and keeps empty lines. It starts with one empty line, so the result has one
// line more than the text has line feeds: "a\n" gives "a" and "", and an empty text gives one
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines{""};
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

struct Help : ::testing::Test {
    PlaybackRig rig{{30, 30}};
    void SetUp() override {
        rig.vantor.FormLoad();
        // Must follow FormLoad, so that the check in TearDown sees only what the test itself sent.
        rig.channel.clear();
    }
    void TearDown() override {
        // The Help menu only shows texts.
        EXPECT_TRUE(rig.channel.log().empty());
    }
};

TEST_F(Help, HelpTextIsShownWithItsTitle) {
    rig.vantor.helpClick();
    // Comparing the whole list also proves that exactly one box was shown. The literals join into
    // a single line, without line feeds.
    const std::vector<FakeMessageBoxes::Box> expected{
        {"   If you only like to hear certain songs or like them in a particular order, click "
         "the numbers of the songs you want to hear in the order you want to hear them. CD-Vantor "
         "will automatically save this list for whenever you play that CD again, and it will play "
         "the same songs again in the same order next time without having to be told to do so, "
         "simply click Play. If you want to hear different songs than before, click Reset and "
         "re-enter new combinations just like you did the first time you played it. If no prior "
         "record of that CD exists and you don't tell it what you like to hear, it simply will "
         "play them all in order from first to last. Simple, ay?",
         "No experience necessary"}};
    EXPECT_EQ(rig.boxes.shown, expected);
}

TEST_F(Help, AboutBoxHasTheVersionLinesAndThreeMakerLines) {
    rig.vantor.abtClick();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    const FakeMessageBoxes::Box& box = rig.boxes.shown[0];
    EXPECT_EQ(box.title, "");
    const std::string head = "        CD-Vantor 32 bit\n\n           Version 3.0\n\n\n\n";
    EXPECT_EQ(box.text.substr(0, head.size()), head);
    const std::vector<std::string> lines = Lines(box.text);
    // Nine lines mean eight line feeds: six in the head and one between each two of the three
    // maker lines.
    ASSERT_EQ(lines.size(), 9u);  // no line feed after the last line
    // Only asks that the maker lines are not blank; their wording is left free.
    for (std::size_t i = 6; i < 9; ++i) {
        EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos) << "maker line " << i;
    }
}

TEST_F(Help, AnnouncementsAreTwentyBoxesTitledByTheirFeatureGroup) {
    rig.vantor.anocClick();
    ASSERT_EQ(rig.boxes.shown.size(), 20u);
    const std::set<std::string> groups{"Archives",      "Pictures",   "Movies", "Music",
                                       "Mail encoding", "Disk tools", "Games"};
    std::set<std::string> titled;
    int defaultTitled = 0;
    int untitled = 0;
    // Sorts each title into one of three kinds: the default title, none, or a feature group.
    for (const FakeMessageBoxes::Box& box : rig.boxes.shown) {
        EXPECT_FALSE(box.text.empty());
        if (box.title == kDefaultTitle) {
            ++defaultTitled;
        } else if (box.title.empty()) {
            ++untitled;
        } else {
            EXPECT_TRUE(groups.contains(box.title)) << box.title;
            // insert() reports false for a title already in the set, so a group that heads two
            // boxes fails here.
            EXPECT_TRUE(titled.insert(box.title).second) << box.title << " twice";
        }
    }
    EXPECT_EQ(defaultTitled, 1);
    // Equal sets mean that all seven groups appeared. With one default title and no group twice,
    // 20 - 1 - 7 = 12 boxes are left without a title.
    EXPECT_EQ(titled, groups);
    EXPECT_GT(untitled, 0);
}

// The texts do not say how far through the series a box is; each OK button does, and the boxes
// after the series say nothing of it.
TEST_F(Help, EachAnnouncementsOkButtonTellsItsPlace) {
    // The order matters: the series fills places 0 to 19 and the help box comes after it at 20,
    // which makes 21 and shows that the numbering does not carry over.
    rig.vantor.anocClick();
    rig.vantor.helpClick();
    ASSERT_EQ(rig.boxes.okDescriptions.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(rig.boxes.okDescriptions[i], std::to_string(i + 1) + " of 20");
    EXPECT_EQ(rig.boxes.okDescriptions[20], "");
}

}  // namespace
}  // namespace vantor
