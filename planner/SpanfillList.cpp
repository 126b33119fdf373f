#include "planner/SpanfillList.h"

#include "files/RegularFile.h"
#include "planner/ListLine.h"

namespace vantor {

ReadList ReadSpanfillList(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    ReadList list;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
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

std::optional<std::string> ReadListFile(const std::string& path) {
    Outcome<std::string> read = ReadRegularFile(path, kLargestListFile);
    if (!read)
        return std::nullopt;
    return std::move(read).value();
}

}  // namespace vantor
