// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// Message and input boxes shown with Qt, the same for both windows: application-modal, the text
// exactly as given (plain text, so line feeds and leading spaces stay and nothing is read as
// markup), a message box with one OK button and no icon.
class QtDialogs : public MessageBoxes, public InputBox {
public:
    // Boxes are centred on `parent` while it exists; it may be set later.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }

    void show(const std::string& text, const std::string& title) override;
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultText) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
