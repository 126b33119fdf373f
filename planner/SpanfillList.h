// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"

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

// The bytes of the file at `path`, or why they are no list, as a phrase: why it cannot be read;
// that it holds more than kLargestListFile bytes (no list is that long); or that it is not text
// (ListText).
Outcome<std::string> ReadListFile(const std::string& path);

inline constexpr std::size_t kLargestListFile = std::size_t{4} << 20;

// Done when `bytes` may be a list's text, UTF-8 or a single-byte code page alike: no NUL byte
// (which no text holds, and UTF-16 or any program, picture or archive does), and no more control
// bytes (tab, line and page ends, and the end-of-file mark of old editors aside) than a stray few,
// one in a hundred. Else why not.
Status ListText(std::string_view bytes);

}  // namespace vantor
