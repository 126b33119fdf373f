// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Rows of bits over sums of seconds: bit t of a row is set when the songs it stands for can make
// exactly t. A row of `width` bits takes (width + 63) / 64 words.
using SumWord = std::uint64_t;

inline bool HasSum(const SumWord* row, std::size_t t) {
    return ((row[t / 64] >> (t % 64)) & 1U) != 0;
}

// to = from | (from << shift), `words` words each; bits at `width` and above are cleared. The
// sums of a row, with and without one more song `shift` seconds long.
inline void AddSongToSums(const SumWord* from, SumWord* to, std::size_t words, std::size_t shift,
                          std::size_t width) {
    const std::size_t wordShift = shift / 64;
    const std::size_t bitShift = shift % 64;
    for (std::size_t k = words; k-- > 0;) {
        SumWord shifted = 0;
        if (k >= wordShift) {
            shifted = from[k - wordShift] << bitShift;
            if (bitShift != 0 && k > wordShift)
                shifted |= from[k - wordShift - 1] >> (64 - bitShift);
        }
        to[k] = from[k] | shifted;
    }
    if (width % 64 != 0)
        to[words - 1] &= (SumWord{1} << (width % 64)) - 1;
}

// The highest sum at most `limit` in a row that holds sum 0 (the empty set, always there).
inline std::size_t HighestSumAtMost(const SumWord* row, std::size_t limit) {
    std::size_t k = limit / 64;
    const std::size_t bit = limit % 64;
    SumWord word = row[k] & (bit == 63 ? ~SumWord{0} : (SumWord{2} << bit) - 1);
    while (word == 0) word = row[--k];
    return k * 64 + 63 - static_cast<std::size_t>(__builtin_clzll(word));
}

}  // namespace vantor
