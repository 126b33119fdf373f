// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantor {

// The list's songs as the suggestions count them.
struct SongLengths {
    std::vector<std::size_t> lines;   // the lines counted, in list order
    std::vector<long long> seconds;   // the length of each of them
    std::vector<std::size_t> unread;  // the lines whose time cannot be read or is below zero
};

// Each line's time as the recount reads it, with `gap` seconds added. A fraction of a second
// counts as a whole one, so songs chosen to fit still fit when the list is recounted, whose
// rounding of each fraction is never above it.
SongLengths ReadSongLengths(const std::vector<std::string>& lines, long long gap);

}  // namespace vantor
