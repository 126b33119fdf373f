// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "fakes/FakePlannerDialogs.h"
#include "fakes/TempFolder.h"
#include "fakes/WhenModal.h"
#include "planner/PlannerTexts.h"
#include "planner/window/EntryList.h"
#include "planner/window/PlannerWindow.h"
#include "planner/window/QtPlannerDialogs.h"

namespace vantor {
namespace {

// The application made by main below, for the tests that need it to exist.
void App() {
    // A failed ASSERT returns from App alone. Called from SetUp, the failure still makes
    // GoogleTest skip the test body; called from a plain TEST, the body goes on.
    ASSERT_NE(qApp, nullptr);
}

// EXPECT and not ASSERT, because ASSERT macros can only be used in functions that return void. A
// missing widget is recorded under its name and null is returned.
template <typename T>
T* Find(QWidget* form, const char* name) {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QString LabelText(QWidget* form, const char* name) {
    return Find<QLabel>(form, name)->text();
}

QAction* Action(QWidget* form, const char* name) {
    auto* action = form->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

class PlannerWindowTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }

    // Works on a closed planner and on one that is already open; in the second case the caller
    // gets the same form back. After a close, call it again for a fresh pointer.
    QWidget* openForm() {
        planner.open();
        QWidget* form = planner.form();
        EXPECT_NE(form, nullptr);
        // Shortcuts go to the active window, which it becomes once the event loop runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    // Sends real key events and then Return, which submits the entry. The keys go in at the
    // cursor, so text left over from a refused entry would be mixed with the next one.
    void type(QWidget* form, const char* text) {
        auto* Text1 = Find<QLineEdit>(form, "Text1");
        QTest::keyClicks(Text1, text);
        QTest::keyClick(Text1, Qt::Key_Return);
    }

    // Declared before planner, which is built from dialogs.all() and must be destroyed first.
    FakePlannerDialogs dialogs;
    PlannerWindow planner{dialogs.all(), "unused-spanfill.txt"};
};

TEST_F(PlannerWindowTest, OpeningShowsTheIntroAndTheDesignTotals) {
    QWidget* form = openForm();
    // The intro is message 0 in each test that opens the form, so what a test brings up itself
    // starts at index 1 unless it clears the list.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kPlannerIntro);
    EXPECT_EQ(dialogs.messages[0].title, kDefaultTitle);
    EXPECT_EQ(form->windowTitle(), "Spanfill");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(LabelText(form, "Label8"), "45");
    EXPECT_EQ(LabelText(form, "Label5"), "0:00");
    EXPECT_EQ(LabelText(form, "Label7"), "45:00");
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(form, "Text1"));
    EXPECT_FALSE(Action(form, "delay")->isChecked());
}

TEST_F(PlannerWindowTest, EnterInText1AddsTheEntry) {
    QWidget* form = openForm();
    type(form, "2:04 Song");
    auto* List1 = Find<QListWidget>(form, "List1");
    ASSERT_EQ(List1->count(), 1);
    EXPECT_EQ(List1->item(0)->text(), "\t2:04\tSong");
    EXPECT_EQ(LabelText(form, "Label5"), "2:04");
    // 45:00 less 2:04 is 42:56.
    EXPECT_EQ(LabelText(form, "Label7"), "42:56");
    EXPECT_EQ(Find<QLineEdit>(form, "Text1")->text(), "");
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(form, "Text1"));
}

// What the field holds is what Add reads, however it got there: set by a program or an assistive
// tool, a paste, or typed.
TEST_F(PlannerWindowTest, AddReadsATextSetWithoutTyping) {
    QWidget* form = openForm();
    auto* Text1 = Find<QLineEdit>(form, "Text1");
    Text1->setText("2:04 Yesterday");
    Find<QPushButton>(form, "Command1")->click();
    auto* List1 = Find<QListWidget>(form, "List1");
    ASSERT_EQ(List1->count(), 1);
    EXPECT_EQ(List1->item(0)->text(), "\t2:04\tYesterday");
    EXPECT_EQ(LabelText(form, "Label5"), "2:04");
    EXPECT_EQ(Text1->text(), "");

    Text1->insert("1:00 Pasted");
    QTest::keyClick(Text1, Qt::Key_Return);
    ASSERT_EQ(List1->count(), 2);
    EXPECT_EQ(List1->item(1)->text(), "\t1:00\tPasted");
}

TEST_F(PlannerWindowTest, AnInvalidTimeIsReportedAndTheTextKept) {
    QWidget* form = openForm();
    // 75 is out of range for seconds. The refusal adds no line, puts up one message after the
    // intro, and leaves the text in the field to be corrected.
    type(form, "2:75 Song");
    EXPECT_EQ(Find<QListWidget>(form, "List1")->count(), 0);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, " Invalid time");
    EXPECT_EQ(Find<QLineEdit>(form, "Text1")->text(), "2:75 Song");
}

TEST_F(PlannerWindowTest, ButtonsAndMenusReachTheirHandlers) {
    QWidget* form = openForm();
    type(form, "10:00 a");
    type(form, "5:00 b");

    Action(form, "delay")->trigger();
    EXPECT_TRUE(Action(form, "delay")->isChecked());
    // The delay counts 3 seconds for each entry, two entries here: 10:00 + 5:00 + 0:06 is 15:06,
    // and 45:00 less that is 29:54.
    EXPECT_EQ(LabelText(form, "Label7"), "29:54");

    // The answer has to be queued before the click, because the handler asks for it while the
    // click is being handled. With 60 as the maximum, 60:00 less 15:06 leaves 44:54.
    dialogs.answers = {"60"};
    QTest::mouseClick(Find<QPushButton>(form, "Command2"), Qt::LeftButton);
    EXPECT_EQ(LabelText(form, "Label8"), "60");
    EXPECT_EQ(LabelText(form, "Label7"), "44:54");

    // Select the first line with the mouse, then remove it.
    auto* List1 = Find<QListWidget>(form, "List1");
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list widget around it.
    const QRect first = List1->visualItemRect(List1->item(0));
    QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(List1->currentRow(), 0);
    QTest::mouseClick(Find<QPushButton>(form, "Command3"), Qt::LeftButton);
    ASSERT_EQ(List1->count(), 1);
    EXPECT_EQ(List1->item(0)->text(), "\t5:00\tb");
    // The delay is still on, and one entry of 5:00 is left: 5:00 + 0:03.
    EXPECT_EQ(LabelText(form, "Label5"), "5:03");

    // Cleared so that the indexes below count from the help item. The two triggers bring up three
    // messages between them, and the about text is the last.
    dialogs.messages.clear();
    Action(form, "help(1)")->trigger();
    Action(form, "abt")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].text, kPlannerAbout);
    EXPECT_EQ(dialogs.messages[2].title, "");
}

TEST_F(PlannerWindowTest, ClosedAndOpenedAgainTheWindowStartsEmptyWithTotalsToMatch) {
    QWidget* form = openForm();
    type(form, "2:04 Song");
    Action(form, "delay")->trigger();
    dialogs.answers = {"60"};
    QTest::mouseClick(Find<QPushButton>(form, "Command2"), Qt::LeftButton);

    // Answering No drops the unsaved entry and lets the close go ahead. From then on form() is
    // null and the old pointer must not be used, which is why form is assigned again below.
    dialogs.questionAnswers = {QuestionBox::Answer::No};
    Action(form, "exit")->trigger();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(planner.form(), nullptr);
    EXPECT_FALSE(planner.planner().loaded());

    form = openForm();
    EXPECT_EQ(Find<QListWidget>(form, "List1")->count(), 0);
    // Neither the maximum of 60 nor the checked delay survives the close; the planner is back at
    // 45 with the delay off.
    EXPECT_EQ(LabelText(form, "Label8"), "45");
    EXPECT_FALSE(Action(form, "delay")->isChecked());
    EXPECT_EQ(LabelText(form, "Label5"), "0:00");
    EXPECT_EQ(LabelText(form, "Label7"), "45:00");
}

TEST_F(PlannerWindowTest, CancelWhenAskedToSaveKeepsTheWindow) {
    QWidget* form = openForm();
    type(form, "2:04 Song");
    dialogs.questionAnswers = {QuestionBox::Answer::Cancel};
    // The close is refused from within: the same form stays, visible and with its entry.
    form->close();
    ASSERT_EQ(planner.form(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Find<QListWidget>(form, "List1")->count(), 1);
    EXPECT_EQ(dialogs.asked[0].text, kSaveBeforeClosing);
}

TEST_F(PlannerWindowTest, ClosingThePlayerAsksTooAndCancelKeepsBothWindows) {
    QWidget player;
    // Ties the two windows together: closing the player first has to get the planner closed, and a
    // planner that stays open keeps the player open too.
    planner.closeWith(player);
    player.show();
    QWidget* form = openForm();
    type(form, "2:04 Song");

    dialogs.questionAnswers = {QuestionBox::Answer::Cancel};
    EXPECT_FALSE(player.close());
    EXPECT_TRUE(player.isVisible());
    EXPECT_EQ(planner.form(), form);

    dialogs.questionAnswers = {QuestionBox::Answer::No};
    EXPECT_TRUE(player.close());
    EXPECT_FALSE(player.isVisible());
    EXPECT_EQ(planner.form(), nullptr);
    // One question for each attempt to close, the cancelled one and the one that went through.
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST_F(PlannerWindowTest, ClosingThePlayerWithNothingToSaveClosesBothWithoutAsking) {
    QWidget player;
    planner.closeWith(player);
    player.show();
    // The planner is opened but gets no entry, so there is nothing to lose and no question is put.
    openForm();
    EXPECT_TRUE(player.close());
    EXPECT_EQ(planner.form(), nullptr);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(PlannerWindowTest, DeleteRemovesTheSelectedEntryOnlyFromTheList) {
    QWidget* form = openForm();
    type(form, "1:00 a");
    type(form, "2:00 b");
    auto* Text1 = Find<QLineEdit>(form, "Text1");
    // Home puts the cursor before the 3, so Delete turns "3:0" into ":0". The list must keep both
    // lines, since the key belongs to the field while the user is editing there.
    QTest::keyClicks(Text1, "3:0");
    QTest::keyClick(Text1, Qt::Key_Home);
    QTest::keyClick(Text1, Qt::Key_Delete);
    EXPECT_EQ(Text1->text(), ":0") << "Delete in the entry deletes a character";
    auto* List1 = Find<QListWidget>(form, "List1");
    EXPECT_EQ(List1->count(), 2);

    // With the focus and the current row in the list, the same key removes "1:00 a". The focus
    // then returns to the entry field, ready for typing.
    List1->setFocus();
    List1->setCurrentRow(0);
    QTest::keyClick(List1, Qt::Key_Delete);
    ASSERT_EQ(List1->count(), 1);
    EXPECT_EQ(List1->item(0)->text(), "\t2:00\tb");
    EXPECT_EQ(LabelText(form, "Label5"), "2:00");
    EXPECT_EQ(form->focusWidget(), Text1);
}

TEST_F(PlannerWindowTest, AltUpAndAltDownMoveTheSelectedEntry) {
    QWidget* form = openForm();
    for (const char* entry : {"1:00 a", "2:00 b", "3:00 c"}) type(form, entry);
    auto* List1 = Find<QListWidget>(form, "List1");
    List1->setFocus();
    // From a, b, c, two moves up take c from row 2 to row 0. The second press depends on the
    // current row having followed the entry to row 1. One move down then gives a, c, b.
    List1->setCurrentRow(2);
    QTest::keyClick(List1, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(List1, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(List1->item(0)->text(), "\t3:00\tc");
    EXPECT_EQ(List1->currentRow(), 0);
    QTest::keyClick(List1, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(List1->item(0)->text(), "\t1:00\ta");
    EXPECT_EQ(List1->item(1)->text(), "\t3:00\tc");
    EXPECT_EQ(List1->currentRow(), 1);
}

TEST_F(PlannerWindowTest, CtrlZUndoesTheListOnlyWhenTheEntryIsEmpty) {
    QWidget* form = openForm();
    type(form, "1:00 a");
    type(form, "2:00 b");
    auto* Text1 = Find<QLineEdit>(form, "Text1");
    auto* List1 = Find<QListWidget>(form, "List1");
    // The same key has two meanings, chosen by the field's content. While it holds "3:00", undo
    // clears that typing and leaves the list alone; once it is empty, each press takes back one
    // Add, from two lines to one to none. With nothing left to take back, the menu item is
    // disabled.
    QTest::keyClicks(Text1, "3:00");
    QTest::keyClick(Text1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text1->text(), "") << "the field undid its own typing";
    EXPECT_EQ(List1->count(), 2);
    QTest::keyClick(Text1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List1->count(), 1) << "then the list's last Add";
    EXPECT_EQ(LabelText(form, "Label5"), "1:00");
    QTest::keyClick(Text1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List1->count(), 0);
    EXPECT_FALSE(Action(form, "undo")->isEnabled());
}

TEST_F(PlannerWindowTest, ANewEntryIsScrolledIntoView) {
    QWidget* form = openForm();
    // The list is 2205 twips high, about an inch and a half, which is too little for 40 lines, so
    // the last one is in view only if the list has scrolled.
    for (int i = 0; i < 40; ++i) type(form, "1:00 song");
    auto* List1 = Find<QListWidget>(form, "List1");
    ASSERT_EQ(List1->count(), 40);
    // The rectangle is relative to the viewport, so the check below asks for the whole line to be
    // visible, not just part of it.
    const QRect last = List1->visualItemRect(List1->item(39));
    EXPECT_TRUE(List1->viewport()->rect().contains(last)) << "the last line is out of view";
}

TEST_F(PlannerWindowTest, RemoveItemGivesTheFocusBackToTheEntry) {
    QWidget* form = openForm();
    type(form, "1:00 a");
    auto* List1 = Find<QListWidget>(form, "List1");
    QTest::mouseClick(List1->viewport(), Qt::LeftButton, {},
                      List1->visualItemRect(List1->item(0)).center());
    auto* Command3 = Find<QPushButton>(form, "Command3");
    // The focus is put on the button first, so that finding it in Text1 afterwards shows that
    // removing the item moved it there.
    Command3->setFocus();
    QTest::mouseClick(Command3, Qt::LeftButton);
    EXPECT_EQ(List1->count(), 0);
    EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(form, "Text1"));
}

TEST_F(PlannerWindowTest, TheNewItemsReachTheirHandlers) {
    QWidget* form = openForm();
    type(form, "40:00 a");
    type(form, "4:00 b");
    type(form, "3:00 c");
    // Answers are queued before the trigger that uses them up, one for each suggestion. The three
    // entries make 47:00, over the maximum of 45:00. Of the pairs that fit, 40:00 + 4:00 is 44:00
    // and beats 40:00 + 3:00, so c is the one dropped.
    dialogs.suggestionAnswers = {{true, 0}};
    Action(form, "bestfill")->trigger();
    auto* List1 = Find<QListWidget>(form, "List1");
    ASSERT_EQ(List1->count(), 2);
    EXPECT_EQ(LabelText(form, "Label5"), "44:00");
    EXPECT_TRUE(Action(form, "undo")->isEnabled());
    Action(form, "undo")->trigger();
    // One undo brings back the whole list as it was before the fill was applied.
    EXPECT_EQ(List1->count(), 3);

    dialogs.suggestionAnswers = {{true, 0}};
    Action(form, "twosides")->trigger();
    EXPECT_EQ(dialogs.suggestions.size(), 2u);
    EXPECT_EQ(List1->item(0)->text(), "\t40:00\ta");

    Action(form, "open")->trigger();  // the file dialog cancelled
    ASSERT_EQ(dialogs.filesAsked.size(), 1u);
    // The path given to the planner's constructor is where the file dialog starts.
    EXPECT_EQ(dialogs.filesAsked[0].start, "unused-spanfill.txt");
    EXPECT_EQ(Action(form, "open")->shortcut(), QKeySequence(QKeySequence::Open));
}

TEST_F(PlannerWindowTest, ADropMovesTheEntryToWhereItIsDropped) {
    QWidget* form = openForm();
    for (const char* entry : {"1:00 a", "2:00 b", "3:00 c"}) type(form, entry);
    // Looked up as EntryList, because dropTarget and entryDropped are not part of QListWidget.
    auto* List1 = form->findChild<EntryList*>("List1");
    ASSERT_NE(List1, nullptr);
    EXPECT_TRUE(List1->dragEnabled());
    EXPECT_EQ(List1->dragDropMode(), QAbstractItemView::InternalMove);

    const QRect first = List1->visualItemRect(List1->item(0));
    const QRect last = List1->visualItemRect(List1->item(2));
    // The target is the row the entry has after the move, not the gap it is dropped into. Dragging
    // row 0 past the end of three lines therefore gives 2 and not 3, as the other two lines move
    // up. A start row of -1 means that no line is being dragged, and gives -1 back.
    const struct {
        const char* where;
        int from;
        QPoint at;
        int to;
    } cases[] = {
        {"the upper half of the first line", 2, first.center() - QPoint(0, 2), 0},
        {"the lower half of the last line", 0, last.center() + QPoint(0, 2), 2},
        {"below every line", 0, QPoint(first.center().x(), last.bottom() + 40), 2},
        {"onto itself", 1, List1->visualItemRect(List1->item(1)).center() - QPoint(0, 2), 1},
        {"no line dragged", -1, first.center(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(List1->dropTarget(c.from, c.at), c.to);
    }

    // What a drop in the list reports goes to the planner, which moves the entry.
    emit List1->entryDropped(0, 2);
    EXPECT_EQ(List1->item(2)->text(), "\t1:00\ta");
    EXPECT_EQ(List1->currentRow(), 2);

    // A drop from anywhere else is refused.
    QMimeData data;
    data.setText("\t9:00\tfrom elsewhere");
    // An event built by hand has no source widget, so the list can tell that it does not come from
    // a drag of its own lines. Move is among the offered actions, so the refusal is not for want
    // of a fitting action.
    QDropEvent drop(QPointF(first.center()), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(List1->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(List1->count(), 3);
}

TEST_F(PlannerWindowTest, OpeningAgainKeepsTheOpenWindow) {
    QWidget* form = openForm();
    type(form, "1:00 a");
    EXPECT_EQ(openForm(), form);
    EXPECT_EQ(Find<QListWidget>(form, "List1")->count(), 1);
    // One message from each open(): the second call shows one again although the window and its
    // entry are kept.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(PlannerWindowTest, TheClientAreaFollowsTheTwipLayout) {
    QWidget* form = openForm();
    // A twip is 1/1440 inch, so this is pixels per twip. At 96 dpi it is 1/15, and the client area
    // of 5775 by 4515 twips becomes 385 by 301 pixels. Position and size are each rounded on their
    // own, so the layout code has to round the same way to match.
    const double scale = form->logicalDpiX() / 1440.0;
    auto* client = Find<QWidget>(form, "client");
    EXPECT_EQ(client->width(), qRound(5775 * scale));
    EXPECT_EQ(client->height(), qRound(4515 * scale));
    EXPECT_EQ(Find<QListWidget>(form, "List1")->geometry(),
              QRect(qRound(120 * scale), qRound(840 * scale), qRound(5535 * scale),
                    qRound(2205 * scale)));
    EXPECT_EQ(Find<QPushButton>(form, "Command4")->geometry(),
              QRect(qRound(3960 * scale), qRound(3840 * scale), qRound(1695 * scale),
                    qRound(375 * scale)));
}

TEST_F(PlannerWindowTest, ClosingEveryWindowUnloadsThePlanner) {
    openForm();
    // Goes through the form's close event and not through planner.close(). The list is empty, so
    // no question holds it up.
    QApplication::closeAllWindows();
    EXPECT_EQ(planner.form(), nullptr);
    EXPECT_FALSE(planner.planner().loaded());
}

TEST(PlannerWindowExport, SavePrintWritesTheListAndOpensIt) {
    App();
    TempFolder folder;
    // This test writes a real file, so it uses a path in a temporary folder and its own planner
    // instead of the fixture's.
    const std::string path = folder.path("spanfill.txt");
    FakePlannerDialogs dialogs;
    PlannerWindow planner(dialogs.all(), path);
    planner.open();
    QWidget* form = planner.form();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(Find<QLineEdit>(form, "Text1"), "2:04 Yesterday");
    // The keypad's Enter, where the other tests press Return; both must submit the entry.
    QTest::keyClick(Find<QLineEdit>(form, "Text1"), Qt::Key_Enter);
    QTest::mouseClick(Find<QPushButton>(form, "Command4"), Qt::LeftButton);
    // The file holds the list line as it stands, tabs included, ended by a carriage return and a
    // line feed.
    EXPECT_EQ(folder.read("spanfill.txt"), "\t2:04\tYesterday\r\n");
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{path});
}

TEST(PlannerWindowQtDialogs, TheIntroAndTheInputBoxAreAnsweredByTheUser) {
    App();
    // Built without fake dialogs, so real Qt boxes come up and block their caller. Each WhenModal
    // below has to be set up before the call that opens its box.
    PlannerWindow planner;
    QString intro;
    WhenModal([&intro](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        intro = message->text();
        message->button(QMessageBox::Ok)->click();
    });
    planner.open();
    EXPECT_EQ(intro, kPlannerIntro);
    QWidget* form = planner.form();
    ASSERT_NE(form, nullptr);

    const struct {
        const char* typed;
        bool accept;
        const char* label8;
    } answers[] = {{"60", true, "60"}, {"30", false, "60"}, {"0", true, "60"}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed);
        QString prompt;
        QString title;
        WhenModal([&](QWidget* box) {
            auto* input = qobject_cast<QInputDialog*>(box);
            ASSERT_NE(input, nullptr);
            prompt = input->labelText();
            title = input->windowTitle();
            input->setTextValue(a.typed);
            if (a.accept) {
                input->accept();
            } else {
                input->reject();
            }
        });
        // The click returns once the input box has been closed, so prompt and title are filled in
        // by the time they are compared.
        Find<QPushButton>(form, "Command2")->click();
        EXPECT_EQ(prompt, kMaximumPrompt);
        EXPECT_EQ(title, "How long");
        EXPECT_EQ(LabelText(form, "Label8"), a.label8);
    }
    // No entry was added, so this close asks nothing; a question box here would wait for an answer
    // that no handler gives.
    planner.close();
    EXPECT_EQ(planner.form(), nullptr);
}

TEST(PlannerWindowQtDialogs, ClosingWithEntriesNeverSavedAsksInAQuestionBox) {
    App();
    PlannerWindow planner;
    // Dismisses the intro, which would otherwise hold up open().
    WhenModal(
        [](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
    planner.open();
    QWidget* form = planner.form();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(Find<QLineEdit>(form, "Text1"), "1:00 a");
    QTest::keyClick(Find<QLineEdit>(form, "Text1"), Qt::Key_Return);

    // Cancel has to come first: it keeps the form and its entry, so the second close has something
    // to ask about. No then closes the planner, after which form() is null.
    for (const auto button : {QMessageBox::Cancel, QMessageBox::No}) {
        QString name;
        QString text;
        WhenModal([&](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            name = question->objectName();
            text = question->text();
            question->button(button)->click();
        });
        planner.close();
        EXPECT_EQ(name, "questionBox");
        EXPECT_EQ(text, kSaveBeforeClosing);
        EXPECT_EQ(planner.form() != nullptr, button == QMessageBox::Cancel);
    }
}

}  // namespace
}  // namespace vantor

// The widgets need one QApplication for the whole run, made before any test and ended after all.
// Without a platform named, the tests draw offscreen (test discovery runs with no display).
int main(int argc, char** argv) {
    // A platform already named in the environment is kept. The default has to be in place before
    // QApplication is constructed, which is when the platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(vantor::kDefaultTitle);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
