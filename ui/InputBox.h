// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// A modal input box with a prompt, a title and a default text, so handlers that ask can be run
// without a display.
class InputBox {
public:
    virtual ~InputBox() = default;
    // The text the user confirmed; Cancel gives the empty answer.
    virtual std::string ask(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) = 0;
};

}  // namespace vantor
