// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "player/Control.h"
#include "ui/NumberReading.h"

namespace vantor {

// A hidden label of the player window that holds a number for the handlers as decimal text (the
// track window, the fraction played). The caption is what the form shows; the number is that
// caption read strictly once, when it is set, so a handler that reads it on every tick does not
// parse it again. No value when the caption is empty or not a number: the step that needs it is
// then skipped.
class NumberHolder {
public:
    explicit NumberHolder(std::string caption) { set(std::move(caption)); }

    void set(std::string caption) {
        number_ = StrictNumber(caption);
        control_.caption = std::move(caption);
    }
    const std::string& caption() const { return control_.caption; }
    std::optional<double> number() const { return number_; }
    // What the window draws: the caption, never shown.
    const Control& control() const { return control_; }

    // The number is read off the caption, so the captions tell.
    bool operator==(const NumberHolder& other) const { return control_ == other.control_; }

private:
    Control control_{"", false};
    std::optional<double> number_;
};

}  // namespace vantor
