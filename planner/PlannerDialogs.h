#pragma once

#include <string>

#include "player/MessageBoxes.h"

namespace vantor {

// A modal input box with a prompt, a title and a default text.
class InputBox {
public:
    virtual ~InputBox() = default;
    // The text the user confirmed; Cancel gives the empty answer.
    virtual std::string ask(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) = 0;
};

// Opens a text file for the user to read or print, without waiting for the viewer to finish.
class TextViewer {
public:
    virtual ~TextViewer() = default;
    virtual void open(const std::string& path) = 0;
};

}  // namespace vantor
