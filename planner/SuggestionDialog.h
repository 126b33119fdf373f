// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vantor {

// A modal dialog that shows a suggestion's report before it is taken, so handlers that offer one
// can be run without a display.
class SuggestionDialog {
public:
    virtual ~SuggestionDialog() = default;
    // Shows `report` (lines of text; tabs are column stops) under `title` with OK and Cancel and
    // waits: true for OK. With `extraCaption` not empty, a further button of that caption runs
    // `extra` each time it is pressed and leaves the dialog open.
    virtual bool confirm(const std::string& title, const std::string& report,
                         const std::string& extraCaption, const std::function<void()>& extra) = 0;
};

}  // namespace vantor
