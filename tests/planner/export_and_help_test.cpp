// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes/FakePlannerDialogs.h"
#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SpanfillExport.h"

namespace vantor {
namespace {

// A planner writing into a folder of its own that goes away after the test.
class ExportTest : public ::testing::Test {
protected:
    // Load runs before the test body, so each test starts from a loaded planner with nothing added
    // yet.
    void SetUp() override { planner.Load(); }

    // Enters a line through the form's text field and button handler, so the planner parses it as
    // typed input. "2:04 Yesterday" ends up in the list as tab, 2:04, tab, Yesterday.
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }

    // Declared ahead of the planner because its initializer uses both the folder and the dialogs.
    // Members are destroyed in reverse order, so the planner also goes before the two things it
    // was built from.
    TempFolder folder;
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), folder.path("spanfill.txt")};
};

TEST_F(ExportTest, WritesEveryLineWithCrLfAndOpensTheViewer) {
    add("2:04 Yesterday");
    // No title follows the time, so the exported line carries the word untitled in its place.
    add("3:00");
    planner.Command4Click();
    EXPECT_EQ(folder.read("spanfill.txt"), "\t2:04\tYesterday\r\n\t3:00\tuntitled\r\n");
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0], folder.path("spanfill.txt"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExportTest, AnEmptyListWritesAnEmptyFile) {
    // The old text tells a file that was emptied from one that the save never touched.
    folder.write("spanfill.txt", "left over from before\r\n");
    planner.Command4Click();
    EXPECT_TRUE(folder.exists("spanfill.txt"));
    EXPECT_EQ(folder.read("spanfill.txt"), "");
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

TEST_F(ExportTest, SavingAgainReplacesTheFile) {
    add("1:00 a");
    add("2:00 b");
    planner.Command4Click();
    // A second save with no change in between would double the lines if the export were appended
    // to.
    planner.Command4Click();
    EXPECT_EQ(folder.read("spanfill.txt"), "\t1:00\ta\r\n\t2:00\tb\r\n");
    // Command3Click removes the selected row, so index 0 takes out the 1:00 entry and the next
    // save must write the 2:00 line alone.
    planner.form().List1Index = 0;
    planner.Command3Click();
    planner.Command4Click();
    EXPECT_EQ(folder.read("spanfill.txt"), "\t2:00\tb\r\n");
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndNotOpened) {
    add("1:00 a");
    const struct {
        const char* why;
        std::string path;
    } cases[] = {
        {"no such folder", (folder.path() / "missing" / "spanfill.txt").string()},
        {"a folder in the way", folder.path().string()},
        {"no place at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Fresh dialogs for each case keep the message count at exactly one, whatever the earlier
        // cases reported.
        FakePlannerDialogs boxes;
        Planner other(boxes.all(), c.path);
        other.Load();
        // The list is handed over directly, so the second planner has something to export without
        // repeating the input steps.
        other.form().List1 = planner.form().List1;
        other.Command4Click();
        EXPECT_TRUE(boxes.opened.empty());
        ASSERT_EQ(boxes.messages.size(), 1u);
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // rest of the text differs with the reason and is printed if the test fails.
        EXPECT_EQ(boxes.messages[0].text.rfind(kExportFailed, 0), 0u) << boxes.messages[0].text;
        EXPECT_EQ(boxes.messages[0].title, kDefaultTitle);
    }
}

// A pipe, a folder, a device or a socket in the export's place is refused at once, saying what it
// is, and left as it was; a link the user made to a file not there yet is written through.
TEST_F(ExportTest, WhatIsNoRegularFileInTheExportsPlaceIsRefusedSayingWhatItIs) {
    add("1:00 a");
    for (const OddFile& odd : OddFiles()) {
        SCOPED_TRACE(odd.kind);
        TempFolder other;
        const std::string path = other.path("spanfill.txt");
        // Not every system can create every kind of file. A kind that cannot be made is logged and
        // passed over, so the test still runs there.
        if (!odd.make(path)) {
            GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
            continue;
        }
        FakePlannerDialogs boxes;
        Planner exporting(boxes.all(), path);
        exporting.Load();
        exporting.form().List1 = planner.form().List1;
        exporting.Command4Click();
        const std::string kind = odd.kind;
        if (kind == "a link to nothing") {
            // The bytes land in the file the link names, while the viewer is given the path of the
            // link itself.
            EXPECT_EQ(other.read("missing-target"), "\t1:00\ta\r\n");
            EXPECT_EQ(boxes.opened, std::vector<std::string>{path});
            continue;
        }
        EXPECT_TRUE(boxes.opened.empty());
        std::string why = kind == "a loop of links" ? "it is a loop of links" : odd.reason;
        // is_symlink looks at the path itself without following it, so this picks out the kinds
        // made as links to something odd. Their message names the link's target before the reason.
        // A loop is left out because its message has no target in it.
        if (std::filesystem::is_symlink(path) && kind != "a loop of links")
            why = "it is a link to " + std::filesystem::read_symlink(path).string() + ": " + why;
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, kExportFailed + path + ": " + why + ".");
    }
}

TEST_F(ExportTest, WithNoHomeFolderItSaysSoInsteadOfWritingToTheRoot) {
    add("1:00 a");
    // The machine may already have such a file, so its presence is noted here and compared at the
    // end instead of being required to be absent.
    const bool atTheRoot = std::filesystem::exists("/spanfill.txt");
    FakePlannerDialogs boxes;
    // With no home folder from either argument, the planner still has to be constructed and loaded
    // normally. The refusal comes only when the export is asked for.
    Planner homeless(boxes.all(), SpanfillExportPath(nullptr, ""));
    homeless.Load();
    homeless.form().List1 = planner.form().List1;
    homeless.Command4Click();
    EXPECT_TRUE(boxes.opened.empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text,
              kExportFailed +
                  std::string("spanfill.txt: no home folder is known to write it in (HOME is not "
                              "an absolute path, and the user database gives none)."));
    EXPECT_EQ(std::filesystem::exists("/spanfill.txt"), atTheRoot);
}

TEST(PlannerHelp, HelpShowsTwoMessagesInTurn) {
    FakePlannerDialogs dialogs;
    // These tests never save, so the export path is only there to satisfy the constructor.
    Planner planner(dialogs.all(), "unused.txt");
    planner.Load();
    planner.helpClick(1);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              "   To add items to the list, enter the time of the track (Example: 2:04) then a "
              "blank space, then a title for it, such as the name of the song for instance.");
    EXPECT_EQ(dialogs.messages[1].text, "   That's all I really felt needed explaining.");
    EXPECT_EQ(dialogs.messages[0].title, kDefaultTitle);
    EXPECT_EQ(dialogs.messages[1].title, kDefaultTitle);
}

TEST(PlannerHelp, BothAboutItemsShowTheAboutBoxWithoutTitle) {
    FakePlannerDialogs dialogs;
    Planner planner(dialogs.all(), "unused.txt");
    planner.Load();
    planner.helpClick(3);
    planner.abtClick();
    // The separator must add nothing: the two messages counted below come from the two calls
    // before it.
    planner.helpClick(2);  // the separator
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.title, "");
        EXPECT_EQ(m.text, kPlannerAbout);
    }
}

TEST(PlannerHelp, AboutTextHasItsFixedHeadAndThreeMakerLines) {
    const std::string about = kPlannerAbout;
    const std::string head = "          Spanfill\n\n         Version 1.0\n\n\n\n";
    // An ASSERT, because the substr below cuts at the head's length and means something only if
    // the text really starts with it.
    ASSERT_EQ(about.rfind(head, 0), 0u);
    const std::string maker = about.substr(head.size());
    // Starts at 1 because the last line has no line feed to be counted by. For "a\nb\nc" the loop
    // finds two line feeds, ends with three lines and leaves start at 4, on the c.
    int lines = 1;
    std::size_t start = 0;
    for (std::size_t lf = maker.find('\n'); lf != std::string::npos; lf = maker.find('\n', start)) {
        EXPECT_GT(lf, start) << "an empty maker line";
        start = lf + 1;
        ++lines;
    }
    EXPECT_EQ(lines, 3);
    // After the loop, start is just past the last line feed. With "a\nb\n" it would equal the
    // size, 4, and this check would fail.
    EXPECT_LT(start, maker.size()) << "the last line has a line feed after it or is empty";
}

}  // namespace
}  // namespace vantor
