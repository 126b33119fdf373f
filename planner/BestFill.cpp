// SPDX-License-Identifier: GPL-3.0-or-later
// Best fill: the songs of Spanfill's list that come closest to the maximum without going over it
// (Options > Best fill), found exactly by a search over the sums the songs can make.

#include "planner/BestFill.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace vantor {

long long LengthsDivisor(std::span<const long long> lengths, long long side) {
    long long divisor = 0;
    for (const long long length : lengths) {
        if (length <= side)
            divisor = std::gcd(divisor, length);
    }
    return divisor;
}

namespace {

// Totals are worked over 0..range seconds: no set of fitting songs sums past it.
long long RangeOf(std::span<const long long> lengths, long long side) {
    long long fitting = 0;
    for (const long long length : lengths) {
        if (length <= side)
            fitting += length;
    }
    return std::min(side, fitting);
}

bool FitsInUnits(std::span<const long long> lengths, long long side) {
    const long long range = RangeOf(lengths, side);
    return range < 0 ||
           static_cast<long long>(lengths.size()) * (range + 1) <= kLargestFillTableBits;
}

std::optional<SideFill> BestFillInUnits(std::span<const long long> lengths, long long side,
                                        const std::stop_token& stop) {
    const std::size_t n = lengths.size();
    const long long range = RangeOf(lengths, side);
    if (range < 0)
        return SideFill{};
    if (!FitsInUnits(lengths, side))
        return std::nullopt;
    const auto width = static_cast<std::size_t>(range) + 1;

    // Worked from the last song to the first: count[t] is the most songs among songs i..n-1 that
    // sum to exactly t (-1: none do), and take bit (i, t) says that some such largest set holds
    // song i. Choosing from the first song on, taking each song whose bit is set, then gives the
    // set first in list order.
    const std::size_t words = (width + 63) / 64;
    std::vector<std::uint64_t> take(n * words, 0);
    std::vector<long long> count(width, -1);
    count[0] = 0;
    for (std::size_t i = n; i-- > 0;) {
        if (stop.stop_requested())
            return std::nullopt;
        const long long length = lengths[i];
        if (length > range)
            continue;
        const auto w = static_cast<std::size_t>(length);
        std::uint64_t* bits = take.data() + i * words;
        // Downwards, so count[t - w] is still the count without song i (also for w == 0, where
        // it is read before it is written).
        for (std::size_t t = width; t-- > w;) {
            const long long with = count[t - w];
            if (with >= 0 && with + 1 >= count[t]) {
                count[t] = with + 1;
                bits[t / 64] |= std::uint64_t{1} << (t % 64);
            }
        }
    }

    std::size_t total = width - 1;
    while (count[total] < 0) --total;  // count[0] is 0, so this ends
    SideFill fill;
    fill.seconds = static_cast<long long>(total);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t* bits = take.data() + i * words;
        if (((bits[total / 64] >> (total % 64)) & 1U) != 0) {
            fill.songs.push_back(i);
            total -= static_cast<std::size_t>(lengths[i]);
        }
    }
    return fill;
}

}  // namespace

std::optional<SideFill> BestFill(std::span<const long long> lengths, long long side,
                                 std::stop_token stop) {
    return InLengthUnits(
        lengths, side,
        [&stop](std::span<const long long> units, long long sideUnits) {
            return BestFillInUnits(units, sideUnits, stop);
        },
        [](SideFill& fill, long long unit) { fill.seconds *= unit; });
}

bool BestFillFits(std::span<const long long> lengths, long long side) {
    const long long unit = LengthsDivisor(lengths, side);
    if (unit <= 1)
        return FitsInUnits(lengths, side);
    // As InLengthUnits works it: the table's width, in units; its rows are the songs.
    long long fitting = 0;
    for (const long long length : lengths) {
        if (length <= side)
            fitting += length / unit;
    }
    const long long range = std::min(side / unit, fitting);
    return static_cast<long long>(lengths.size()) * (range + 1) <= kLargestFillTableBits;
}

}  // namespace vantor
