// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/QtReleaseChooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace vantor {

// Lets the user pick a release from a modal list and returns its index in the given vector,
// kNoTitles for the extra last row, or nullopt when the dialog is dismissed. LineOf builds the
// text of each release's row, and choose adds the rows in vector order, so row numbers double as
// indexes.
QString QtReleaseChooser::LineOf(const ReleaseEntry& release) {
    QString line = QString::fromStdString(release.title);
    if (line.isEmpty())
        line = "(no title)";
    if (!release.artist.empty())
        line += " - " + QString::fromStdString(release.artist);
    QStringList details;
    // Empty fields are skipped along with their separators: date "1999", no country, format "CD"
    // and no medium give " (1999, CD)", and four empty fields add no parentheses at all.
    for (const std::string* detail :
         {&release.date, &release.country, &release.format, &release.medium}) {
        if (!detail->empty())
            details << QString::fromStdString(*detail);
    }
    if (!details.isEmpty())
        line += " (" + details.join(", ") + ")";
    return line;
}

std::optional<int> QtReleaseChooser::choose(const std::vector<ReleaseEntry>& releases,
                                            int current) {
    QDialog dialog(parent_);
    dialog.setObjectName("releaseChooser");
    dialog.setWindowTitle("Titles");
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading =
        new QLabel(releases.empty() ? "No release that matches this disc is known."
                                    : "The disc is on these releases. Titles are taken from:",
                   &dialog);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("releases");
    list->setAccessibleName("Releases");
    for (const ReleaseEntry& release : releases) list->addItem(LineOf(release));
    list->addItem("No titles");
    const int count = static_cast<int>(releases.size());
    // With three releases, rows 0 to 2 are releases and row 3 is "No titles"; a current of -1 or 3
    // is out of range and selects row 3.
    list->setCurrentRow(current >= 0 && current < count ? current : count);
    heading->setBuddy(list);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(480, 240)));
    // Cancelling yields nullopt, which callers can tell apart from kNoTitles, the result of
    // accepting the last row.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    const int row = list->currentRow();
    return row < count ? row : kNoTitles;
}

}  // namespace vantor
