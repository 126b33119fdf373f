// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/QtFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vantor {

// Runs a blocking Qt dialog for picking one existing file and returns its path, or nullopt when it
// ends without a pick. openFile passes its title and start path to openFiltered with a single text
// filter, so filter building, start folder and result handling live in one place.
std::optional<std::string> QtFileDialog::openFile(const std::string& title,
                                                  const std::string& start) {
    return openFiltered(title, start, {{"Text files", {"*.txt"}}});
}

std::optional<std::string> QtFileDialog::openFiltered(const std::string& title,
                                                      const std::string& start,
                                                      const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns)
            patterns << QString::fromStdString(pattern);
        // Qt reads the patterns from the parentheses, separated by spaces: name "Lists" with "*.a"
        // and "*.b" becomes "Lists (*.a *.b)".
        names << QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
    }
    names << "All files (*)";
    const QFileInfo where(QString::fromStdString(start));
    QFileDialog dialog(parent_, QString::fromStdString(title));
    dialog.setObjectName("fileDialog");
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(names);
    // A start path that is not a folder opens its parent folder, with the name preselected only if
    // it exists: a missing /a/b.txt just opens /a.
    if (where.isDir()) {
        dialog.setDirectory(where.absoluteFilePath());
    } else {
        dialog.setDirectory(where.absolutePath());
        if (where.exists())
            dialog.selectFile(where.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace vantor
