// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

namespace vantor {

// Modal message boxes with an OK button, so handlers can be run without a display.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` and waits for OK. `title` is the box's title; an empty title stays empty.
    virtual void show(const std::string& text, const std::string& title) = 0;

    // What the OK button of the boxes shown from now on says to a screen reader beyond its
    // caption, such as its place in a series of boxes ("1 of 20"); the boxes' texts stay as they
    // are. Empty: nothing.
    void setOkDescription(std::string description) { okDescription_ = std::move(description); }
    const std::string& okDescription() const { return okDescription_; }

private:
    std::string okDescription_;
};

// The title a box carries when none of its own is given.
inline constexpr const char* kDefaultTitle = "CD-Vantor";

}  // namespace vantor
