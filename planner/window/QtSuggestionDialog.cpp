// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/QtSuggestionDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/FormFont.h"

namespace vantor {

bool QtSuggestionDialog::confirm(const std::string& title, const std::string& report,
                                 const std::string& extraCaption,
                                 const std::function<void()>& extra) {
    QDialog dialog(parent_);
    dialog.setObjectName("suggestionDialog");
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Set before the metrics are taken below, since the tab stops and the dialog's size are
    // computed from this font.
    dialog.setFont(FormFont());

    auto* text = new QPlainTextEdit(QString::fromStdString(report), &dialog);
    text->setObjectName("report");
    text->setReadOnly(true);
    // A wrapped line would break the report's columns; long lines scroll sideways instead.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(dialog.font());
    // The list's column stops: every eight average characters.
    text->setTabStopDistance(8 * metrics.averageCharWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (!extraCaption.empty()) {
        QPushButton* button =
            buttons->addButton(QString::fromStdString(extraCaption), QDialogButtonBox::ActionRole);
        button->setObjectName("extra");
        // A button with ActionRole neither accepts nor rejects, so the dialog stays open and
        // `extra` may run several times. Capturing it by reference holds because exec() returns
        // before this call does.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&extra] { extra(); });
    }

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(40 * metrics.averageCharWidth() + 120, 30 * metrics.height());
    // Escape and the close box reject the dialog as Cancel does, so only OK gives true.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vantor
