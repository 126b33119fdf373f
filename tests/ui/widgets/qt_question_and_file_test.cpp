// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt question box and file dialog both windows can use, answered as a user would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"
#include "fakes/WhenModal.h"
#include "ui/widgets/QtFileDialog.h"
#include "ui/widgets/QtQuestionBox.h"

namespace vantor {
namespace {

// Drives the question box and the file dialog from inside their own modal loops. Each case hands
// WhenModal a callback before making the call that opens the dialog, because that call does not
// return until the dialog has been answered. The callback inspects the widget, copies out what the
// test needs and then closes it, and the checks on those copies follow once the call has returned.
TEST(QtQuestionBox, EachButtonGivesItsAnswerAndEscapeIsCancel) {
    TestApplication();
    using Answer = QuestionBox::Answer;
    const struct {
        const char* how;
        std::function<void(QMessageBox*)> press;
        Answer answer;
    } cases[] = {
        {"Yes", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"No", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, Answer::No},
        {"Cancel", [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, Answer::Cancel},
        {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, Answer::Cancel},
        {"Enter, on the default", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
         Answer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QtQuestionBox questions;
        QString text;
        QString title;
        WhenModal([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            // Copied out while the box is open, so the later checks do not depend on how long the
            // box lives.
            text = box->text();
            title = box->windowTitle();
            // The question holds tags and leading spaces on purpose: read as rich text, the tags
            // would turn into formatting and the spaces would collapse.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            c.press(box);
        });
        EXPECT_EQ(questions.question("   Save <b>it</b>?", "CD-Vantor"), c.answer);
        EXPECT_EQ(text, "   Save <b>it</b>?");
        EXPECT_EQ(title, "CD-Vantor");
    }
}

// The same dialog object is opened three times: cancelled on an existing file, accepted with
// another choice, and cancelled after starting from a missing file.
TEST(QtFileDialog, StartsAtTheFileAndGivesTheChoiceOrNothing) {
    TestApplication();
    TempFolder folder;
    folder.write("spanfill.txt", "\t1:00\ta\r\n");
    folder.write("other.txt", "");
    const std::string start = (folder.path() / "spanfill.txt").string();
    QtFileDialog files;

    QString directory;
    QStringList selected;
    WhenModal([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        // Folder and selection are read before reject(), while they still show how the dialog
        // opened.
        directory = dialog->directory().absolutePath();
        selected = dialog->selectedFiles();
        dialog->reject();
    });
    EXPECT_EQ(files.openFile("Open a list", start), std::nullopt);
    EXPECT_EQ(directory, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(selected, QStringList{QString::fromStdString(start)});

    WhenModal([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        // The bare name is resolved against the folder the dialog opened in, so the full path
        // expected below also relies on the starting folder being right.
        dialog->selectFile("other.txt");
        // accept() is protected in QFileDialog, but as a slot it can be called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(files.openFile("Open a list", start), (folder.path() / "other.txt").string());

    // An export that is not there yet: the dialog opens on its folder.
    WhenModal([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    // The answer is ignored here, as only the folder seen by the callback matters.
    files.openFile("Open a list", (folder.path() / "missing.txt").string());
    EXPECT_EQ(directory, QString::fromStdString(folder.path().string()));
}

}  // namespace
}  // namespace vantor
