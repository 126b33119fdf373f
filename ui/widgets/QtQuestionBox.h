// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/QuestionBox.h"

namespace vantor {

// The question box shown with Qt: application-modal, plain text exactly as given, no icon, Yes,
// No and Cancel with Yes the default and Escape as Cancel.
class QtQuestionBox : public QuestionBox {
public:
    // The box is centred on `parent` while it exists; it may be set later.
    explicit QtQuestionBox(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer question(const std::string& text, const std::string& title) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
