// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "planner/PlannerTime.h"

namespace vantor {

// The time at the start of a list line (tab, time, tab, title), read as the recount reads it: up
// to and with the tab after the time.
PlannerTime ReadListLineTime(std::string_view line);

// An entry as Add takes it: the text after the tab mend (below) and with " untitled" appended
// when no title was typed, the list line made of it and the time read from it.
struct TypedEntry {
    std::string text;
    std::string line;
    PlannerTime time;
};

// Reads an entry typed as time, a space, a title. The list line keeps its fields apart with tabs,
// so a tab or any other control character in the entry (pasted from a spreadsheet, a line break)
// is read as a space first: "2:04<tab>Yesterday" is "2:04 Yesterday".
TypedEntry ReadTypedEntry(std::string_view typed);

}  // namespace vantor
