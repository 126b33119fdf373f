// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/StoreRecords.h"

namespace vantor {

namespace {

// The length of every disc's key up to 99 minutes.
constexpr std::size_t kShortKeyLength = 8;

bool BelongsTo(std::string_view line, std::string_view key) {
    if (key.size() == kShortKeyLength)
        return line.substr(0, kShortKeyLength) == key;
    // A shorter line fails the first test, since substr clips it, so line[key.size()] is read only
    // where it exists. The space keeps the key "100:02:03" from claiming a line that starts
    // "100:02:034".
    return line.substr(0, key.size()) == key &&
           (line.size() == key.size() || line[key.size()] == ' ');
}

}  // namespace

std::string ListFor(const std::vector<std::string>& lines, std::string_view key) {
    const std::string* found = nullptr;
    for (const std::string& line : lines) {
        if (BelongsTo(line, key))
            found = &line;
    }
    if (found == nullptr || found->size() <= key.size())
        return "";
    // The list keeps its leading space: key "45:10:22" and line "45:10:22 3 5" give " 3 5", which
    // WithListFirst can append to the key unchanged.
    return found->substr(key.size());
}

std::vector<std::string> WithListFirst(const std::vector<std::string>& lines, std::string_view key,
                                       std::string_view list) {
    std::vector<std::string> result;
    result.reserve(lines.size() + 1);
    result.push_back(std::string(key).append(list));
    for (const std::string& line : lines) {
        if (!BelongsTo(line, key))
            result.push_back(line);
    }
    return result;
}

}  // namespace vantor
