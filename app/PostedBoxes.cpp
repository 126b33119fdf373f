// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PostedBoxes.h"

#include <QTimer>
#include <utility>

namespace vantor {

// Queues boxes and drains them from zero timers; a timer firing while a box is up returns at once,
// and the outer loop shows what was added.
PostedBoxes::PostedBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

void PostedBoxes::show(const std::string& text, const std::string& title) {
    held_.push_back({text, title});
    if (open_)
        post();
}

void PostedBoxes::open() {
    open_ = true;
    if (!held_.empty())
        post();
}

void PostedBoxes::post() {
    QTimer::singleShot(0, &context_, [this] { showHeld(); });
}

void PostedBoxes::showHeld() {
    if (showing_)
        return;
    showing_ = true;
    while (!held_.empty()) {
        // Moved out first, since held_ may grow and reallocate while the box is up.
        const Box box = std::move(held_.front());
        held_.erase(held_.begin());
        boxes_.show(box.text, box.title);
    }
    showing_ = false;
}

}  // namespace vantor
