// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/SpanfillList.h"

#include <string>

#include "files/RegularFile.h"
#include "planner/ListLine.h"

namespace vantor {

// Checks a list file's bytes and turns its text into list lines, as two separate steps.
// ReadListFile reads the bytes and passes them through ListText, giving back either the text or a
// reason. ReadSpanfillList parses text without ever failing as a whole: a line it cannot use goes
// to leftOut and the rest carries on.
ReadList ReadSpanfillList(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    ReadList list;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no line feed left, `line` took the whole rest, so all of it is removed and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        if (line.starts_with('\t') && line.find('\t', 1) != std::string_view::npos &&
            ReadListLineTime(line).valid) {
            list.lines.emplace_back(line);
            continue;
        }
        const TypedEntry entry = ReadTypedEntry(line);
        if (entry.time.valid) {
            list.lines.push_back(entry.line);
        } else {
            list.leftOut.emplace_back(line);
        }
    }
    return list;
}

Status ListText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos)
        return Problem{Failure::Unsupported, "it is not text (it holds NUL bytes)"};
    std::size_t controls = 0;
    for (const char c : bytes) {
        // Unsigned, since where char is signed the bytes of UTF-8 letters would be negative and
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        const bool control =
            (byte < 0x20 && std::string_view("\t\n\v\f\r\x1A").find(c) == std::string_view::npos) ||
            byte == 0x7F;
        controls += control ? 1 : 0;
    }
    // The fixed part lets short files pass: 50 bytes allow 4 + 0 controls, 1000 bytes allow 4 +
    // 10.
    constexpr std::size_t kStrayControls = 4;
    if (controls > kStrayControls + bytes.size() / 100)
        return Problem{Failure::Unsupported,
                       "it is not text (it holds " + std::to_string(controls) + " control bytes)"};
    return Done{};
}

Outcome<std::string> ReadListFile(const std::string& path) {
    Outcome<std::string> read = ReadRegularFile(path, kLargestListFile);
    if (!read) {
        // Only this failure is reworded in terms of a list; the others keep ReadRegularFile's
        // reason.
        if (read.failure() == Failure::TooLarge)
            return Problem{Failure::TooLarge, "it is too large for a list (more than " +
                                                  std::to_string(kLargestListFile >> 20) + " MB)"};
        return read;
    }
    if (Status text = ListText(*read); !text)
        return Failed<std::string>(text);
    return read;
}

}  // namespace vantor
