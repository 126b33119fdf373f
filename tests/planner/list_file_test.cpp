// SPDX-License-Identifier: GPL-3.0-or-later
// Lists kept: closing with entries never saved asks to save them; File > Open reads a saved list
// back.

#include <gtest/gtest.h>

#include <random>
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

// Drives a planner through saving, closing and reopening its list, and checks the list reader
// directly with texts and files. The planner tests share one pattern: queue the answers the fake
// dialogs will give, call the handler, then compare the list, the export file and the dialogs'
// records. Answers must be queued before the call that uses them. Where cases run in a loop over
// the same planner, they reload it or clear the records so that one case does not count in the
// next. The later tests cover input that is no list at all, and how lines that were left out are
// summed up.
class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override { planner.Load(); }
    void add(const std::string& text) {
        planner.form().Text1 = text;
        planner.Command1Click();
    }
    // The planner's initializer calls this while the fixture is being constructed, so folder has
    // to be declared before planner.
    std::string exportPath() const { return (folder.path() / "spanfill.txt").string(); }

    TempFolder folder;
    FakePlannerDialogs dialogs;
    Planner planner{dialogs.all(), exportPath()};
};

// The flags apply in the order of the fields: save, add one more, undo. What counts is whether the
// list differs from what was saved, not whether it was touched: after a save, adding 2:00 b and
// undoing it leads back to the saved list, and nothing is asked.
TEST_F(ListFileTest, ClosingAsksOnlyAboutEntriesNeverSaved) {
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
        // Starts the case over with an empty list and nothing unsaved, as the planner is shared by
        // the whole loop.
        planner.Load();
        dialogs.asked.clear();
        for (const std::string& entry : c.entries) add(entry);
        if (c.save)
            planner.Command4Click();
        if (c.addAfterSave)
            add("2:00 b");
        if (c.undoLast)
            planner.undoClick();
        // Cancel is queued even where no question is expected. QueryUnload then returns false
        // exactly when it asked, which is why the next line can compare it with the opposite of
        // asks.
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
        // Without this, the file written in the Yes case would still be there for No and Cancel,
        // whose expected text is empty.
        std::filesystem::remove(folder.path() / "spanfill.txt");
        planner.Load();
        add("1:00 a");
        add("2:00 b");
        dialogs.questionAnswers = {c.answer};
        EXPECT_EQ(planner.QueryUnload(), c.closes);
        EXPECT_EQ(folder.read("spanfill.txt"), c.file);
        // Command4Click opens the viewer after saving; the save made on closing must not.
        EXPECT_TRUE(dialogs.opened.empty());
        // QueryUnload only answers whether the window may close. The entries stay in the form,
        // even when the answer is yes.
        EXPECT_EQ(planner.form().List1.size(), 2u);
    }
}

TEST_F(ListFileTest, YesThatCannotSaveKeepsTheWindowAndSaysSo) {
    FakePlannerDialogs boxes;
    // The folder named missing is never created, so the save has nowhere to go.
    const std::string path = (folder.path() / "missing" / "spanfill.txt").string();
    Planner other(boxes.all(), path);
    other.Load();
    other.form().Text1 = "1:00 a";
    other.Command1Click();
    boxes.questionAnswers = {Answer::Yes};
    // The user asked to save and the save did not happen, so closing is refused and the entries
    // are kept.
    EXPECT_FALSE(other.QueryUnload());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, kExportFailed + path + ": its folder " +
                                          (folder.path() / "missing").string() +
                                          " does not exist.");
}

TEST_F(ListFileTest, ASavedListClosedAndOpenedAgainShowsTheSameEntriesAndTotals) {
    // Covers the forms an entry can take: with a title, without one, with a fraction of a second,
    // with a tab as the separator, and with a trailing blank but no title.
    for (const char* entry : {"2:04 Yesterday", "3:00", "1:02.5 Half", "2:04\tPasted", "4:00 "})
        add(entry);
    planner.Command4Click();
    // The entries and both labels are copied now, because Unload and Load reset the form before
    // the comparison.
    const std::vector<std::string> entries = planner.form().List1;
    const std::string used = planner.form().Label5;
    const std::string left = planner.form().Label7;
    // No answer is queued: after the save there is nothing to ask about, so closing is allowed at
    // once.
    ASSERT_TRUE(planner.QueryUnload());
    planner.Unload();

    planner.Load();
    dialogs.fileAnswers = {exportPath()};
    planner.openClick();
    ASSERT_EQ(dialogs.filesAsked.size(), 1u);
    EXPECT_EQ(dialogs.filesAsked[0].title, "Open a list");
    // The dialog is offered the export's own path to start from, so the list saved last is the one
    // at hand.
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
        // The text expected in the export afterwards. Only Yes writes it, and it must hold the old
        // list, so the save has to come before the opened list replaces the entries.
        const char* exported;
    } cases[] = {
        {Answer::Yes, true, "\t1:00\tmine\r\n"},
        {Answer::No, true, ""},
        {Answer::Cancel, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::filesystem::remove(folder.path() / "spanfill.txt");
        planner.Load();
        dialogs.asked.clear();
        add("1:00 mine");
        // Opening may use both dialogs, so a file and an answer are queued for each case.
        dialogs.fileAnswers = {(folder.path() / "other.txt").string()};
        dialogs.questionAnswers = {c.answer};
        planner.openClick();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, "   Save the list before another one is opened?");
        EXPECT_EQ(planner.form().List1,
                  (std::vector<std::string>{c.opens ? "\t9:00\tother" : "\t1:00\tmine"}));
        EXPECT_EQ(folder.read("spanfill.txt"), c.exported);
    }
}

TEST_F(ListFileTest, OpenIsOneStepOfUndo) {
    folder.write("other.txt", "\t9:00\tother\r\n\t1:00\tmore\r\n");
    add("1:00 mine");
    // Saved first, so that opening raises no question; no answer is queued for one.
    planner.Command4Click();
    dialogs.fileAnswers = {(folder.path() / "other.txt").string()};
    planner.openClick();
    ASSERT_EQ(planner.form().List1.size(), 2u);
    // 9:00 and 1:00 from the opened file. The 1:00 entry that was there before is replaced, not
    // added to.
    EXPECT_EQ(planner.form().Label5, "10:00");
    // One step takes back both opened lines and restores the earlier entry, and the total follows
    // the list.
    planner.undoClick();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tmine"}));
    EXPECT_EQ(planner.form().Label5, "1:00");
}

TEST_F(ListFileTest, NothingChangesWhenNoFileIsOpened) {
    // Left unsaved on purpose. A question would be due if a list were about to be replaced, so its
    // absence shows that the file is chosen and read before the planner asks.
    add("1:00 mine");
    const struct {
        const char* why;
        // An empty optional is a dialog closed without a choice.
        std::optional<std::string> chosen;
        const char* reason;  // nullptr: no message
    } cases[] = {
        {"the dialog cancelled", std::nullopt, nullptr},
        {"a file that is not there", (folder.path() / "gone.txt").string(), "no such file"},
        {"a folder", folder.path().string(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.messages.clear();
        dialogs.fileAnswers = {c.chosen};
        planner.openClick();
        EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tmine"}));
        EXPECT_TRUE(dialogs.asked.empty()) << "nothing would be lost: nothing to ask";
        if (c.reason == nullptr) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            // Dereferencing chosen is valid here because the only case without a path also has no
            // reason and took the other branch. A new case with a reason needs a path.
            EXPECT_EQ(dialogs.messages[0].text, kListNotRead + *c.chosen + ": " + c.reason + ".");
        }
    }
}

TEST_F(ListFileTest, LinesLeftOutAreNamedInOneMessage) {
    // The second line has no time, and the third has 75 seconds where 59 is the most. The good
    // line is still opened, and the message shows the others as they stood, tab included.
    folder.write("edited.txt", "\t2:00\tkept\r\nno time here\r\n\t2:75\tbad\r\n");
    dialogs.fileAnswers = {(folder.path() / "edited.txt").string()};
    planner.openClick();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t2:00\tkept"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "   These lines were left out, as their time cannot be read:\nno time here\n"
              "\t2:75\tbad");
}

TEST(SpanfillList, ReadsTheExportBackLineForLine) {
    // Lines already in the export's form come back unchanged, and typed ones are brought into it:
    // "4:00" becomes tab, 4:00, tab, untitled. Lines without a readable time go to leftOut as they
    // were. Blank lines appear in neither result, so the two together may be shorter than the
    // file.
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

TEST(SpanfillList, AFileTooLargeForAListIsNotReadAndSaysSo) {
    TempFolder folder;
    folder.write("big.txt", std::string(kLargestListFile + 1, 'x'));
    // Exactly the limit is still read; one byte more is not. The letters hold no time, which shows
    // that ReadListFile does not judge the entries.
    folder.write("fits.txt", std::string(kLargestListFile, 'x'));
    const Outcome<std::string> big = ReadListFile((folder.path() / "big.txt").string());
    ASSERT_FALSE(big);
    EXPECT_EQ(big.reason(), "it is too large for a list (more than 4 MB)");
    EXPECT_TRUE(ReadListFile((folder.path() / "fits.txt").string()));
}

// 200 KB of random bytes added 24 entries at 0:00 and named its "lines" in a box 32,767 pixels
// high: what is not text is refused whole, saying why, and the list stays as it was.
TEST_F(ListFileTest, AFileThatIsNotTextIsRefusedSayingWhy) {
    // The fixed seed gives the same bytes on every run, and so the same reason in the message.
    // Among 204,800 evenly spread bytes some 800 are NUL.
    std::minstd_rand random(23);
    std::string noise(200 * 1024, '\0');
    for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
    // Control bytes, no NUL: a terminal's recording, say.
    std::string controls;
    // Each line holds four control bytes: the escape and the values 1, 2 and 3. Over 40 lines that
    // makes the 160 in the expected reason, so the line ends are not counted.
    for (int i = 0; i < 40; ++i) controls += "1:00 ok\x1B[2J\x01\x02\x03\r\n";
    // The UTF-16 bytes are given with their length, 10, because a string built from the bare
    // literal would end at the first NUL. The literal is split so that a digit after an escape is
    // not read as part of it.
    const struct {
        const char* why;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"random bytes", noise, "it is not text (it holds NUL bytes)"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0:\0"
                     "0\0"
                     "0\0",
                     10),
         "it is not text (it holds NUL bytes)"},
        {"control bytes", controls, "it is not text (it holds 160 control bytes)"},
        {"larger than any list", std::string(kLargestListFile + 1, '1'),
         "it is too large for a list (more than 4 MB)"},
    };
    // Never saved, so a question would appear if the refusal came only after asking.
    add("1:00 mine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.messages.clear();
        folder.write("picked", c.bytes);
        dialogs.fileAnswers = {folder.path("picked")};
        planner.openClick();
        EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tmine"}));
        EXPECT_TRUE(dialogs.asked.empty()) << "nothing is lost: nothing to ask";
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  kListNotRead + folder.path("picked") + ": " + c.reason + ".");
    }
}

// Texts a list may well be: each is read, its entries added.
TEST(SpanfillList, TextInAnyCodePageWithAStrayControlIsAList) {
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "2:04 Caf\xC3\xA9\r\n"},
        {"Latin-1", "2:04 Caf\xE9\r\n"},
        {"an old editor's end-of-file mark", "2:04 a\r\n\x1A"},
        {"page breaks", "2:04 a\r\n\f\r\n3:00 b\r\n"},
        {"one stray escape", "2:04 a\x1B\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Only acceptance is checked here. Each text holds at most one control byte besides line
        // ends and page breaks, far from the 160 refused above.
        EXPECT_TRUE(ListText(c.bytes));
    }
}

// A README picked by mistake named all its lines in a box 6,708 pixels high: the box names the
// first few, each cut to a line's length, and how many there are.
TEST_F(ListFileTest, ManyLinesLeftOutAreSummedUpInABoxThatFits) {
    // One readable entry, then 40 lines without a time: the 500 letters, and the lines numbered 2
    // to 40.
    std::string readme = "1:00 one entry\n" + std::string(500, 'w') + "\n";
    for (int n = 2; n <= 40; ++n) readme += "Line " + std::to_string(n) + " of the README\n";
    folder.write("README", readme);
    dialogs.fileAnswers = {folder.path("README")};
    planner.openClick();
    EXPECT_EQ(planner.form().List1, (std::vector<std::string>{"\t1:00\tone entry"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    std::string expected = kLinesLeftOut;
    // The long line is cut to 80 characters, and the ellipsis marks the cut.
    expected += "\n" + std::string(80, 'w') + "\u2026";
    for (int n = 2; n <= 10; ++n) expected += "\nLine " + std::to_string(n) + " of the README";
    expected += "\n30 more, of 40 lines left out in all.";
    EXPECT_EQ(dialogs.messages[0].text, expected);
}

TEST_F(ListFileTest, LinesLeftOutAreShownWithoutTheirControlsAndCutAtACharacter) {
    // 79 letters, then "é" (two bytes) as the 80th character and "ü" as the 81st.
    folder.write("odd.txt",
                 "x\x1B]0;title\x07y\r\n" + std::string(79, 'a') + "\xC3\xA9\xC3\xBC\r\n");
    dialogs.fileAnswers = {folder.path("odd.txt")};
    planner.openClick();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The escape and the bell each turn into a replacement character, while the printable text
    // between them stays. The second line keeps 79 letters and the é, which is 80 characters but
    // 81 bytes: a cut at 80 bytes would split the é in two.
    EXPECT_EQ(dialogs.messages[0].text, std::string(kLinesLeftOut) + "\nx\uFFFD]0;title\uFFFDy\n" +
                                            std::string(79, 'a') + "\xC3\xA9\u2026");
}

}  // namespace
}  // namespace vantor
