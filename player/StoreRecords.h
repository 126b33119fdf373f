// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The records of the saved play lists, one line per disc: the disc's key (its "status cd length"
// reply: "mm:ss:ff", with more minute digits past 99 minutes, or a device's error text) followed by
// its play list text, which begins with a space. A line belongs to a key when it is the key alone
// or the key followed by a space; an 8-character key is compared with the line's first 8
// characters alone, as lines have always been read, so every such line reads as it did.

// The list of the last line that belongs to `key`, without the key; empty when no line belongs
// to it.
std::string ListFor(const std::vector<std::string>& lines, std::string_view key);

// `key` followed by `list` as the first line, then every line that does not belong to `key`, in
// their order.
std::vector<std::string> WithListFirst(const std::vector<std::string>& lines, std::string_view key,
                                       std::string_view list);

}  // namespace vantor
