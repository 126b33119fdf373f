#include "player/StoreRecords.h"

namespace vantor {

namespace {

constexpr std::size_t kKeyLength = 8;

bool BelongsTo(std::string_view line, std::string_view key) {
    return line.substr(0, kKeyLength) == key;
}

}  // namespace

std::string ListFor(const std::vector<std::string>& lines, std::string_view key) {
    const std::string* found = nullptr;
    for (const std::string& line : lines) {
        if (BelongsTo(line, key))
            found = &line;
    }
    if (found == nullptr || found->size() <= kKeyLength)
        return "";
    return found->substr(kKeyLength);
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
