// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/QtQuestionBox.h"

#include <QMessageBox>

namespace vantor {

// Blocks in a modal message box and maps the button that ended it to an Answer.
QuestionBox::Answer QtQuestionBox::question(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setObjectName("questionBox");
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (clicked == box.button(QMessageBox::No))
        return Answer::No;
    // Reached for the Cancel button and, through the escape button set above, for Escape or
    // closing the window, so a dismissed box does not count as Yes or No.
    return Answer::Cancel;
}

}  // namespace vantor
