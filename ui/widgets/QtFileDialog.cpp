/*
 * Runs a blocking dialog for one existing file and returns its path, or no value when the user
 * backs out.
 */
#include "ui/widgets/QtFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vantor {

std::optional<std::string> QtFileDialog::openFile(const std::string& title,
                                                  const std::string& start) {
    const QFileInfo where(QString::fromStdString(start));
    QFileDialog dialog(parent_, QString::fromStdString(title));
    dialog.setObjectName("fileDialog");
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Text files (*.txt)", "All files (*)"});
    if (where.isDir()) {
        dialog.setDirectory(where.absoluteFilePath());
    } else {
        // A start of /docs/a.txt opens /docs with a.txt selected; if that file is missing, /docs
        // is still used but nothing is preselected.
        dialog.setDirectory(where.absolutePath());
        if (where.exists())
            dialog.selectFile(where.fileName());
    }
    // The emptiness test keeps front() from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace vantor
