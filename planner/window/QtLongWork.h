// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "planner/LongWork.h"

namespace vantor {

// Long work on a thread of its own while the window's thread runs its events: after about
// 100 ms a progress dialog, modal to the planner's window alone, says what is worked out and
// offers Cancel. Cancel asks the work to stop and waits for it to end.
class QtLongWork : public LongWork {
public:
    // The dialog is shown over `window` while it exists.
    void setWindow(QWidget* window) { window_ = window; }
    bool run(const std::string& label, const std::function<void(std::stop_token)>& work) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace vantor
