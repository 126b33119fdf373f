// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "planner/SuggestionDialog.h"

namespace vantor {

// The suggestions' dialog shown with Qt: application-modal, the report read-only with tabs as
// column stops, OK and Cancel, and the extra button when asked for.
class QtSuggestionDialog : public SuggestionDialog {
public:
    explicit QtSuggestionDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    bool confirm(const std::string& title, const std::string& report,
                 const std::string& extraCaption, const std::function<void()>& extra) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
