// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace vantor {

// Songs chosen for a side: their indices, ascending, and the seconds they fill together.
struct SideFill {
    std::vector<std::size_t> songs;
    long long seconds = 0;
};

// Of the songs with the given lengths, the set whose total comes closest to `side` without going
// over. Exact: a subset sum over whole seconds. The answer is unique: among sets of the same
// total the one with more songs wins, and among those the one first in list order, which is the
// one that, at the first song where two sets differ, holds that song (for sets of equal size: the
// lexicographically smallest sequence of indices). Lengths and `side` are whole seconds, none
// below zero; a length of 0 is always taken.
//
// Time and memory grow with the number of songs times the seconds worked over (the side, or all
// the songs that fit on it together when that is less): one bit per song and second, plus one
// count per second. Nothing when that table would exceed kLargestFillTableBits.
// Nothing too once `stop` is asked for, which it looks at after each song.
std::optional<SideFill> BestFill(std::span<const long long> lengths, long long side,
                                 std::stop_token stop = {});

// Whether BestFill's table for these songs and side is within kLargestFillTableBits, which
// BestFill decides before it works anything out.
bool BestFillFits(std::span<const long long> lengths, long long side);

// 2^28 bits (32 MiB): 500 songs over 149 hours, or 5,000 over 14.
inline constexpr long long kLargestFillTableBits = 1LL << 28;

// The greatest common divisor of the lengths not above `side` (0 when all those are 0 or there
// are none). Every sum of such songs is a multiple of it, so the suggestions work in units of it:
// songs typed in whole minutes are worked over minutes, not seconds.
long long LengthsDivisor(std::span<const long long> lengths, long long side);

// Runs `work(lengths, side)` in units of the lengths' divisor and gives its answer back, through
// `toSeconds(answer, unit)`, in seconds. Songs longer than the side stay longer than it in units.
// `work` returns an optional; nothing stays nothing.
template <typename Work, typename ToSeconds>
auto InLengthUnits(std::span<const long long> lengths, long long side, Work work,
                   ToSeconds toSeconds) {
    const long long unit = LengthsDivisor(lengths, side);
    if (unit <= 1)
        return work(lengths, side);
    std::vector<long long> units(lengths.begin(), lengths.end());
    for (long long& length : units) length = length <= side ? length / unit : side / unit + 1;
    auto answer = work(std::span<const long long>(units), side / unit);
    if (answer)
        toSeconds(*answer, unit);
    return answer;
}

}  // namespace vantor
