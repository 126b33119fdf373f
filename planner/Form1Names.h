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
// captions.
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

Form1Names NamesOf(const Form1& form);

}  // namespace vantor
