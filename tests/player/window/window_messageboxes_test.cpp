// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt message boxes: modal, OK only, the title and text exactly as given.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "fakes/TestApplication.h"
#include "fakes/WindowPrinters.h"
#include "ui/widgets/QtDialogs.h"

namespace vantor {
namespace {

struct SeenBox {
    bool found = false;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

// Shows one box and reads it while it is open, then presses its OK button.
SeenBox ShowAndRead(const std::string& text, const std::string& title) {
    TestApplication();
    SeenBox seen;
    QTimer poll;
    int attempts = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++attempts > 1000)
                poll.stop();  // no box came up: fail rather than hang
            return;
        }
        poll.stop();
        seen = {true,
                box->text(),
                box->windowTitle(),
                box->textFormat(),
                box->standardButtons(),
                box->windowModality()};
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(1);
    QtDialogs boxes;
    boxes.show(text, title);
    return seen;
}

TEST(QtDialogs, ShowTextAndTitleExactlyWithOnlyOk) {
    const struct {
        std::string text;
        std::string title;
    } cases[] = {
        {" Invalid time", "CD-Vantor"},
        {"        CD-Vantor 32 bit\n\n           Version 3.0\n", ""},
        {"   Click <b>here</b> & <i>there</i>", "New improvement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SeenBox seen = ShowAndRead(c.text, c.title);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.text, QString::fromStdString(c.text));
        EXPECT_EQ(seen.title, QString::fromStdString(c.title));
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    }
}

}  // namespace
}  // namespace vantor
