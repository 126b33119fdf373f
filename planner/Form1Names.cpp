// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/Form1Names.h"

#include <string_view>

namespace vantor {

namespace {

// A list line with its tabs read as spaces, without the leading one.
std::string LineRead(std::string_view line) {
    std::string text;
    for (const char c : line) text += c == '\t' ? ' ' : c;
    // Drops the whole run of leading blanks; a line of nothing else reads as empty, since substr
    // would throw on npos.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The line that is in `longer` and not in `shorter`, which has one line fewer and the others in
// the same order.
std::string LineBetween(const std::vector<std::string>& longer,
                        const std::vector<std::string>& shorter) {
    std::size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i]) ++i;
    return LineRead(longer[i]);
}

}  // namespace

std::string EditTold(ListEdit edit, const Form1& before, const Form1& after) {
    if (before.List1 == after.List1)
        return {};
    std::string totals = "total " + after.Label5 + ", " + after.Label7 + " left";
    if (edit == ListEdit::Undo)
        return "Undone; " + totals;
    if (edit == ListEdit::Add && after.List1.size() == before.List1.size() + 1)
        return "Added " + LineBetween(after.List1, before.List1) + "; " + totals;
    if (edit == ListEdit::Remove && after.List1.size() + 1 == before.List1.size())
        return "Removed " + LineBetween(before.List1, after.List1) + "; " + totals;
    return totals;
}

Form1Names NamesOf(const Form1& form, const std::string& told) {
    Form1Names names;
    names.Text1 = {"Time and track name",
                   told.empty() ? "A time such as 2:04, a space, then the title" : told};
    const std::size_t entries = form.List1.size();
    names.List1 = {"Track list", entries == 0   ? "empty"
                                 : entries == 1 ? "1 entry"
                                                : std::to_string(entries) + " entries"};
    names.Label5 = {form.Label5, ""};
    names.Label7 = {form.Label7, ""};
    names.Label8 = {form.Label8, ""};
    names.client = {"Spanfill", ""};
    for (const std::string& line : form.List1) names.List1Lines.push_back(LineRead(line));
    return names;
}

}  // namespace vantor
