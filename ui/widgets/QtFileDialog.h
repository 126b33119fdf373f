// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/FileDialog.h"

namespace vantor {

// The file dialog shown with Qt: application-modal, text files (or the filters given) offered
// first and every file on request.
class QtFileDialog : public FileDialog {
public:
    // The dialog is centred on `parent` while it exists; it may be set later.
    explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> openFile(const std::string& title,
                                        const std::string& start) override;
    std::optional<std::string> openFiltered(const std::string& title, const std::string& start,
                                            const std::vector<FileFilter>& filters) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
