// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// A modal question with Yes, No and Cancel buttons, so handlers that ask can be run without a
// display.
class QuestionBox {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~QuestionBox() = default;
    // Shows `text` under `title` and waits for a button. Closing the box without one (Escape, the
    // close box) is Cancel.
    virtual Answer question(const std::string& text, const std::string& title) = 0;
};

}  // namespace vantor
