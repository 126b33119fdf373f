#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The records of the saved play lists, one line per disc: the disc's key (its "status cd length"
// reply, 8 characters for a readable disc) followed by its play list text. A line belongs to a key
// when its first 8 characters equal the whole key, so a longer key (a device's error text) matches
// no line.

// The list of the last line that belongs to `key`, without the key's 8 characters; empty when no
// line belongs to it.
std::string ListFor(const std::vector<std::string>& lines, std::string_view key);

// `key` followed by `list` as the first line, then every line that does not belong to `key`, in
// their order.
std::vector<std::string> WithListFirst(const std::vector<std::string>& lines, std::string_view key,
                                       std::string_view list);

}  // namespace vantor
