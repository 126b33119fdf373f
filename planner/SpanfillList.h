#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// A list read back from a file.
struct ReadList {
    std::vector<std::string> lines;    // list lines, in the file's order
    std::vector<std::string> leftOut;  // the file's lines that did not make one
};

// Turns the text of a saved list back into list lines. Lines end with CR LF or LF alone (the
// last may have no end); blank lines are skipped, and a leading UTF-8 byte order mark, as an
// editor may add, is dropped. A line in the export's form (tab, time, tab, title) whose time the
// recount can read is taken as it is, so an export reads back line for line. Any other line is
// taken as an entry typed into the planner (time, a space, a title), as the file may have been
// edited in the viewer; one whose time still cannot be read is left out.
ReadList ReadSpanfillList(std::string_view text);

// The bytes of the file at `path`; nothing when it cannot be read or holds more than
// kLargestListFile bytes (no list is that long; some other file was picked).
std::optional<std::string> ReadListFile(const std::string& path);

inline constexpr std::size_t kLargestListFile = std::size_t{4} << 20;

}  // namespace vantor
