// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/ListLine.h"

namespace vantor {

PlannerTime ReadListLineTime(std::string_view line) {
    const std::string_view rest = line.substr(line.empty() ? 0 : 1);
    const std::size_t tab = rest.find('\t');
    return ReadPlannerTime(tab == std::string_view::npos ? rest : rest.substr(0, tab + 1));
}

TypedEntry ReadTypedEntry(std::string_view typed) {
    TypedEntry entry;
    entry.text = typed;
    for (char& c : entry.text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    std::string& text = entry.text;
    // p: 1-based position of the first space, or length + 1 when there is none.
    const std::size_t space = text.find(' ');
    const std::size_t p = space == std::string::npos ? text.size() + 1 : space + 1;
    // No title typed (no space, or only a space at the end): the appended space and word become
    // the title, so a trailing space leaves one before "untitled".
    if (p >= text.size())
        text += " untitled";
    entry.line = '\t' + text.substr(0, p - 1) + '\t' + text.substr(p);
    entry.time = ReadPlannerTime(std::string_view(text).substr(0, p));
    return entry;
}

}  // namespace vantor
