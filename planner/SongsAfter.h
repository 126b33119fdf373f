// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "planner/SumBits.h"

namespace vantor {

// For each song, what the songs from it to the last can make on their own, up to a side: row i
// holds the sums songs i..n-1 can make, and the most of them that make each sum exactly (-1:
// none do). Row n is that of no songs. Empty when the table would be too large
// (kLargestFillTableBits); a search's bounds are then looser.
class SongsAfter {
public:
    SongsAfter(std::span<const long long> lengths, long long side);

    bool empty() const { return sums_.empty(); }
    // Row `from`'s sums and counts; only when not empty.
    const SumWord* sums(std::size_t from) const { return sums_.data() + from * words_; }
    const std::int16_t* songs(std::size_t from) const { return songs_.data() + from * width_; }

private:
    std::size_t width_ = 0;
    std::size_t words_ = 0;
    std::vector<SumWord> sums_;
    std::vector<std::int16_t> songs_;
};

}  // namespace vantor
