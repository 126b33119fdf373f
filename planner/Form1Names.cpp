/*
 * Builds, from the form's state alone, the spoken names of the planner's uncaptioned controls and
 * one readable string for each list line. Nothing is kept between calls, so the names describe the
 * form as it was at the call and must be built again after it changes.
 */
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

}  // namespace

Form1Names NamesOf(const Form1& form) {
    Form1Names names;
    names.Text1 = {"Time and track name", "A time such as 2:04, a space, then the title"};
    const std::size_t entries = form.List1.size();
    names.List1 = {"Track list", entries == 0   ? "empty"
                                 : entries == 1 ? "1 entry"
                                                : std::to_string(entries) + " entries"};
    names.Label5 = {"Total time so far", form.Label5};
    names.Label7 = {"Time remaining", form.Label7};
    names.Label8 = {"Maximum time in minutes", form.Label8};
    names.client = {"Spanfill", ""};
    for (const std::string& line : form.List1) names.List1Lines.push_back(LineRead(line));
    return names;
}

}  // namespace vantor
