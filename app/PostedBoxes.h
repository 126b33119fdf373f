// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "ui/MessageBoxes.h"

namespace vantor {

// Message boxes that no caller waits for: each box is held until open() and then shown on
// `boxes` from the event loop, in the order they came, one at a time. For what a step says in
// passing (a lost save), which must neither hold up the start nor keep the step's caller (and
// whatever it holds) waiting for the user's OK. User-interface thread; `boxes` must outlive this.
class PostedBoxes : public MessageBoxes {
public:
    explicit PostedBoxes(MessageBoxes& boxes);

    // Returns at once.
    void show(const std::string& text, const std::string& title) override;
    // From now on boxes are shown: those held so far, then each as it comes.
    void open();

private:
    struct Box {
        std::string text;
        std::string title;
    };

    void post();
    void showHeld();

    MessageBoxes& boxes_;
    QObject context_;  // the posted calls end with this
    std::vector<Box> held_;
    bool open_ = false;
    bool showing_ = false;  // a box is up: those that come meanwhile follow it
};

}  // namespace vantor
