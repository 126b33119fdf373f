#pragma once

#include <string>

namespace vantor {

// Modal message boxes with an OK button, so handlers can be run without a display.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` and waits for OK. `title` is the box's title; an empty title stays empty.
    virtual void show(const std::string& text, const std::string& title) = 0;
};

// The title a box carries when none of its own is given.
inline constexpr const char* kDefaultTitle = "CD-Vantor";

}  // namespace vantor
