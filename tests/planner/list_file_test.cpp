// Lists kept: closing with entries never saved asks to save them; File > Open reads a saved list
// back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlannerDialogs.h"
#include "fakes/TempFolder.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SpanfillList.h"

namespace vantor {
namespace {

using Answer = QuestionBox::Answer;

// A planner with an export path in a temporary folder. Tests queue the answers the fake dialogs
// will give before the call that asks, then read back what was asked, shown and written.
class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    std::string exportPath() const { return (folder.path() / "spanfill.txt").string(); }

    // The planner's initializer calls exportPath(), which reads folder, so folder must stay
    // declared before planner.
    TempFolder folder;
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), exportPath()};
};

TEST_F(ListFileTest, ClosingAsksOnlyAboutEntriesNeverSaved) {
    // What counts is whether the list differs from what was saved, not whether it was edited: in
    // the last two cases Undo takes the added entry away again and nothing is asked.
    const struct {
        const char* why;
        std::vector<std::string> entries;
        bool save;          // Save / print before closing
        bool addAfterSave;  // then one more entry
        bool undoLast;      // then Undo
        bool asks;
    } cases[] = {
        {"an empty list", {}, false, false, false, false},
        {"entries never saved", {"1:00 a"}, false, false, false, true},
        {"all saved", {"1:00 a"}, true, false, false, false},
        {"an entry since the save", {"1:00 a"}, true, true, false, true},
        {"back to what was saved", {"1:00 a"}, true, true, true, false},
        {"added, then removed by Undo", {"1:00 a"}, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Load empties the list, so a round does not inherit entries from the one before.
        planner.Load();
        dialogs.asked.clear();
        for (const std::string& entry : c.entries) add(entry);
        if (c.save)
            planner.Command4Click();
        if (c.addAfterSave)
            add("2:00 b");
        if (c.undoLast)
            planner.undoClick();
        // With Cancel waiting, QueryUnload returns false exactly when the question was put, so its
        // result and the count of questions must agree.
        dialogs.questionAnswers = {Answer::Cancel};
        EXPECT_EQ(planner.QueryUnload(), !c.asks);
        ASSERT_EQ(dialogs.asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(dialogs.asked[0].text, "   Save the list before Spanfill closes?");
            EXPECT_EQ(dialogs.asked[0].title, kDefaultTitle);
        }
    }
}

TEST_F(ListFileTest, YesSavesAsSavePrintDoesWithoutTheViewerNoClosesCancelStays) {
    const struct {
        Answer answer;
        bool closes;
        const char* file;
    } cases[] = {
        {Answer::Yes, true, "\t1:00\ta\r\n\t2:00\tb\r\n"},
        {Answer::No, true, ""},
        {Answer::Cancel, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Removes the export of the previous round; otherwise the file written for Yes would still
        // be there when No and Cancel are checked for writing nothing.
        std::filesystem::remove(folder.path() / "spanfill.txt");
        planner.Load();
        add("1:00 a");
        add("2:00 b");
        dialogs.questionAnswers = {c.answer};
        EXPECT_EQ(planner.QueryUnload(), c.closes);
        EXPECT_EQ(folder.read("spanfill.txt"), c.file);
        // The saved bytes are those Command4Click would write, but a window about to close opens
        // no viewer.
        EXPECT_TRUE(dialogs.opened.empty());
        // QueryUnload only decides about closing; the entries stay in the list whichever answer is
        // given.
        EXPECT_EQ(planner.form().List1.size(), 2u);
    }
}

// Closing after a failed save would lose the entries, so QueryUnload must return false here even
// though the answer was Yes.
TEST_F(ListFileTest, YesThatCannotSaveKeepsTheWindowAndSaysSo) {
    FakePlannerDialogs boxes;
    const std::string path = (folder.path() / "missing" / "spanfill.txt").string();
    Planner other(boxes.all(), path);
    other.Load();
    other.form().Text1 = "1:00 a";
    other.Command1Click();
    boxes.questionAnswers = {Answer::Yes};
    EXPECT_FALSE(other.QueryUnload());
    ASSERT_EQ(boxes.messages.size(), 1u);
    // The message is built from the full path, then the reason, which names the folder that is
    // missing.
    EXPECT_EQ(boxes.messages[0].text, kExportFailed + path + ": its folder " +
                                          (folder.path() / "missing").string() +
                                          " does not exist.");
}

TEST_F(ListFileTest, ASavedListClosedAndOpenedAgainShowsTheSameEntriesAndTotals) {
    // The entries cover a title, no title, a fraction of a second, a tab in place of the blank,
    // and a trailing space with nothing after it.
    for (const char* entry : {"2:04 Yesterday", "3:00", "1:02.5 Half", "2:04\tPasted", "4:00 "})
        add(entry);
    planner.Command4Click();
    // Copies, as the form is loaded anew before they are compared.
    const std::vector<std::string> entries = planner.form().List1;
    const std::string used = planner.form().Label5;
    const std::string left = planner.form().Label7;
    // No answer is queued: after the save there is nothing to ask, which the empty record of
    // questions at the end confirms.
    ASSERT_TRUE(planner.QueryUnload());
    planner.Unload();

    // Starts from an empty list, so the entries compared below can only have come from the file.
    planner.Load();
    dialogs.fileAnswers = {exportPath()};
    planner.openClick();
    ASSERT_EQ(dialogs.filesAsked.size(), 1u);
    EXPECT_EQ(dialogs.filesAsked[0].title, "Open a list");
    // The file dialog starts at the planner's own export path.
    EXPECT_EQ(dialogs.filesAsked[0].start, exportPath());
    EXPECT_EQ(planner.form().List1, entries);
    EXPECT_EQ(planner.form().Label5, used);
    EXPECT_EQ(planner.form().Label7, left);
    EXPECT_FALSE(planner.hasUnsavedEntries()) << "what was just opened is saved";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ListFileTest, OpeningOverEntriesNeverSavedAsksFirst) {
    folder.write("other.txt", "\t9:00\tother\r\n");
    const struct {
        Answer answer;
        bool opens;
        const char* exported;
    } cases[] = {
        {Answer::Yes, true, "\t1:00\tmine\r\n"},
        {Answer::No, true, ""},
        {Answer::Cancel, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Without this, the export from the Yes round would still be found in the rounds for No
        // and Cancel.
        std::filesystem::remove(folder.path() / "spanfill.txt");
        planner.Load();
        dialogs.asked.clear();
        add("1:00 mine");
        // Both answers are queued up front, since a single openClick asks for the file and also
        // whether to save.
        dialogs.fileAnswers = {(folder.path() / "other.txt").string()};
        dialogs.questionAnswers = {c.answer};
        planner.openClick();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, "   Save the list before another one is opened?");
        // Opening replaces the list instead of adding to it: after Yes and No only the opened
        // file's line is left.
        EXPECT_EQ(planner.form().List1,
                  (std::vector<std::string>{c.opens ? "\t9:00\tother" : "\t1:00\tmine"}));
        // Yes saves the old list to the export path before the other file's entries take its
        // place, so the export holds "mine" and not "other".
        EXPECT_EQ(folder.read("spanfill.txt"), c.exported);
    }
}

TEST_F(ListFileTest, OpenIsOneStepOfUndo) {
    folder.write("other.txt", "\t9:00\tother\r\n\t1:00\tmore\r\n");
    add("1:00 mine");
    // Saved first, so that opening the other list has nothing to ask and goes straight through.
    planner.Command4Click();
    dialogs.fileAnswers = {(folder.path() / "other.txt").string()};
    planner.openClick();
    ASSERT_EQ(planner.form().List1.size(), 2u);
    // 9:00 and 1:00 from the file; the 1:00 that was in the list before is no longer counted.
    EXPECT_EQ(planner.form().Label5, "10:00");
    // One click takes back both opened lines, restores the earlier entry and brings the total back
    // with it.
    planner.undoClick();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tmine"}));
    EXPECT_EQ(planner.form().Label5, "1:00");
}

TEST_F(ListFileTest, NothingChangesWhenNoFileIsOpened) {
    add("1:00 mine");
    // Of message, only whether it is nullptr is used; the expected text is put together from the
    // chosen path.
    const struct {
        const char* why;
        std::optional<std::string> chosen;
        const char* message;  // nullptr: none
    } cases[] = {
        {"the dialog cancelled", std::nullopt, nullptr},
        {"a file that is not there", (folder.path() / "gone.txt").string(), "gone.txt"},
        {"a folder", folder.path().string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.messages.clear();
        dialogs.fileAnswers = {c.chosen};
        planner.openClick();
        EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tmine"}));
        // The entry was never saved, yet no question comes up: the planner asks about saving only
        // when a list is really going to replace the present one.
        EXPECT_TRUE(dialogs.asked.empty()) << "nothing would be lost: nothing to ask";
        if (c.message == nullptr) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, kListNotRead + *c.chosen + ".");
        }
    }
}

TEST_F(ListFileTest, LinesLeftOutAreNamedInOneMessage) {
    // The second line has no time at all, and the third has 75 seconds, beyond the 59 a time may
    // have.
    folder.write("edited.txt", "\t2:00\tkept\r\nno time here\r\n\t2:75\tbad\r\n");
    dialogs.fileAnswers = {(folder.path() / "edited.txt").string()};
    planner.openClick();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t2:00\tkept"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The lines left out are quoted as they stand in the file, in its order and with their tabs,
    // parted by line feeds. They do not keep the readable line from being loaded.
    EXPECT_EQ(dialogs.messages[0].text,
              "   These lines were left out, as their time cannot be read:\nno time here\n"
              "\t2:75\tbad");
}

TEST(SpanfillList, ReadsTheExportBackLineForLine) {
    // Lines in the export's own form are kept byte for byte, while lines typed as "3:10 New song"
    // are brought into that form. Blank lines land in neither result; lines with an unreadable
    // time land in leftOut.
    const struct {
        const char* why;
        std::string text;
        std::vector<std::string> lines;
        std::vector<std::string> leftOut;
    } cases[] = {
        {"the export",
         "\t2:04\tYesterday\r\n\t3:00\tuntitled\r\n",
         {"\t2:04\tYesterday", "\t3:00\tuntitled"},
         {}},
        {"an empty file", "", {}, {}},
        {"line feeds alone, no end on the last",
         "\t1:00\ta\n\t2:00\tb",
         {"\t1:00\ta", "\t2:00\tb"},
         {}},
        {"blank lines", "\r\n\t1:00\ta\r\n \t\r\n\r\n", {"\t1:00\ta"}, {}},
        {"a byte order mark", "\xEF\xBB\xBF\t1:00\ta\r\n", {"\t1:00\ta"}, {}},
        {"kept as it is, title tabs too", "\t1:00\t a\tb \r\n", {"\t1:00\t a\tb "}, {}},
        {"typed in the viewer",
         "3:10 New song\r\n4:00\r\n",
         {"\t3:10\tNew song", "\t4:00\tuntitled"},
         {}},
        {"times that cannot be read",
         "\t2:75\tbad\r\nplain words\r\n",
         {},
         {"\t2:75\tbad", "plain words"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const ReadList list = ReadSpanfillList(c.text);
        EXPECT_EQ(list.lines, c.lines);
        EXPECT_EQ(list.leftOut, c.leftOut);
    }
}

TEST(SpanfillList, AFileTooLargeForAListIsNotRead) {
    TempFolder folder;
    // The limit is inclusive: a file of exactly kLargestListFile bytes is read, one byte more is
    // refused. The x's make no list line, which does not matter, as ReadListFile is only asked
    // whether it returned content.
    folder.write("big.txt", std::string(kLargestListFile + 1, 'x'));
    folder.write("fits.txt", std::string(kLargestListFile, 'x'));
    EXPECT_FALSE(ReadListFile((folder.path() / "big.txt").string()).has_value());
    EXPECT_TRUE(ReadListFile((folder.path() / "fits.txt").string()).has_value());
}

}  // namespace
}  // namespace vantor
