// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "planner/Form1.h"

namespace vantor {

// What a screen reader says of a control of the planner window beyond its caption. An empty name
// leaves the caption.
struct Form1Name {
    std::string name;
    std::string description;

    bool operator==(const Form1Name&) const = default;
};

// The names of the planner's controls that have no caption to say what they are, read off the
// form state; the window only sets them. The captioned labels and buttons are named by their
// captions; the labels of the totals by their values, each labelled by its caption's label.
struct Form1Names {
    Form1Name Text1;
    Form1Name List1;
    Form1Name Label5;
    Form1Name Label7;
    Form1Name Label8;
    Form1Name client;  // the window's client area, which holds the controls
    // Each line of List1 as it is read out: "2:04 Yesterday" for tab, 2:04, tab, Yesterday.
    std::vector<std::string> List1Lines;
};

// `told`, when not empty, is what the entry field says of the last change to the list (see
// EditTold) in place of its hint: a screen reader says the focused field's new description.
Form1Names NamesOf(const Form1& form, const std::string& told = {});

// The changes to the list that the entry field tells.
enum class ListEdit { Add, Remove, Undo };

// What the entry field tells of `edit`, which took the form from `before` to `after`: "Added 3:25
// Test Song; total 3:25, 41:35 left", "Removed ...", "Undone; total ..., ... left". Empty when the
// list did not change (an entry refused, nothing selected to remove).
std::string EditTold(ListEdit edit, const Form1& before, const Form1& after);

}  // namespace vantor
