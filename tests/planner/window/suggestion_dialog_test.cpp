// SPDX-License-Identifier: GPL-3.0-or-later
// The suggestions' Qt dialog: the report as given, OK and Cancel, and the extra button.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "fakes/TestApplication.h"
#include "fakes/WhenModal.h"
#include "planner/window/QtSuggestionDialog.h"

namespace vantor {
namespace {

// Looks into a modal dialog while confirm() is still waiting on it. A test hands its callback to
// WhenModal first and then calls confirm(); the callback finds the widgets by type or object name,
// copies what they show into locals and clicks a button to end the call. The checks on those
// locals follow once confirm() has returned.
QPushButton* Standard(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons == nullptr ? nullptr : buttons->button(which);
}

TEST(QtSuggestionDialog, ShowsTheReportAndAnswersOkOrCancel) {
    TestApplication();
    // `ok` picks the button to click and is also the answer expected from confirm().
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QtSuggestionDialog dialogs;
        QString title;
        QString report;
        // Both flags start at the opposite of what is expected, so a callback that never ran fails
        // the checks below.
        bool readOnly = false;
        bool extraShown = true;
        WhenModal<QDialog>([&](QDialog* dialog) {
            title = dialog->windowTitle();
            auto* text = dialog->findChild<QPlainTextEdit*>("report");
            // ASSERT_NE returns from the callback alone, not from the test.
            ASSERT_NE(text, nullptr);
            report = text->toPlainText();
            readOnly = text->isReadOnly();
            extraShown = dialog->findChild<QPushButton*>("extra") != nullptr;
            QPushButton* button =
                Standard(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
            ASSERT_NE(button, nullptr);
            button->click();
        });
        // With an empty caption and an empty function there must be no extra button.
        EXPECT_EQ(dialogs.confirm("Best fill", "Chosen:\n\t2:04\tYesterday", "", {}), ok);
        EXPECT_EQ(title, "Best fill");
        EXPECT_EQ(report, "Chosen:\n\t2:04\tYesterday");
        EXPECT_TRUE(readOnly);
        EXPECT_FALSE(extraShown);
    }
}

TEST(QtSuggestionDialog, TheExtraButtonRunsEachTimeAndLeavesTheDialogOpen) {
    TestApplication();
    QtSuggestionDialog dialogs;
    int runs = 0;
    bool openAfter = false;
    QString caption;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* extra = dialog->findChild<QPushButton*>("extra");
        ASSERT_NE(extra, nullptr);
        caption = extra->text();
        extra->click();
        extra->click();
        // Read before OK is clicked, because OK closes the dialog.
        openAfter = dialog->isVisible();
        Standard(dialog, QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(dialogs.confirm("Two sides", "Side A", "Save / print sides", [&] { ++runs; }));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(caption, "Save / print sides");
}

}  // namespace
}  // namespace vantor
