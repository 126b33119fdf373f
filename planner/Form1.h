// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The planner window's controls as plain data: what the handlers read and write, and all that the
// Qt window draws. Initial values are the window's design state.
struct Form1 {
    std::string Text1;               // the entry being typed: time, a space, a title
    std::vector<std::string> List1;  // one line per track: tab, time, tab, title
    int List1Index = -1;             // the selected line, -1 when none is
    std::string Label8 = "45";       // the maximum in minutes as the user typed it
    std::string Label5 = "0:00";     // UsedSeconds as m:ss
    std::string Label7 = "45:00";    // LeftSeconds as m:ss
    bool delayChecked = false;       // check mark of "Figure 3 seconds between songs"
    bool undoEnabled = false;        // Edit > Undo has a change to take back
    // Set when a handler puts the keyboard focus in Text1; the window moves the focus and clears
    // it.
    bool focusText1 = false;
    // A line to scroll into view, -1 for none; the window scrolls and clears it.
    int scrollTo = -1;
};

}  // namespace vantor
