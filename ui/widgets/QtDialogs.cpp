// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vantor {

// Runs each message or question as an application-modal Qt dialog on the stack, blocking in exec()
// until the user closes it.
void QtDialogs::show(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.setObjectName("messageBox");
    // Otherwise Qt guesses the format, and a text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Read anew for each box, so a description set earlier applies until it is replaced.
    if (!okDescription().empty())
        box.button(QMessageBox::Ok)
            ->setAccessibleDescription(QString::fromStdString(okDescription()));
    box.exec();
}

std::string QtDialogs::ask(const std::string& prompt, const std::string& title,
                           const std::string& defaultText) {
    QInputDialog box(parent_);
    box.setObjectName("inputBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    // Cancel and a confirmed empty text both give "", so callers cannot tell them apart.
    if (box.exec() != QDialog::Accepted)
        return "";
    return box.textValue().toStdString();
}

}  // namespace vantor
