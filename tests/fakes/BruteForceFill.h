// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exhaustive answers to the planner's suggestions, to hold the real ones against. Written for
// plainness, not speed: every set (Best fill) or every placement of every song (two sides) is
// looked at. Lengths and side in whole seconds; songs are bits of a mask, song i as bit i.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <tuple>
#include <vector>

namespace vantor {

using SongMask = std::uint32_t;

inline long long MaskSeconds(std::span<const long long> lengths, SongMask mask) {
    long long sum = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (((mask >> i) & 1U) != 0)
            sum += lengths[i];
    }
    return sum;
}

// The mask of the songs a suggestion chose (their indexes).
inline SongMask MaskOf(const std::vector<std::size_t>& songs) {
    SongMask mask = 0;
    for (const std::size_t i : songs) mask |= SongMask{1} << i;
    return mask;
}

// A number in 0..n-1 from the generator, for random lists.
inline long long Below(std::mt19937& random, long long n) {
    return static_cast<long long>(random() % static_cast<std::mt19937::result_type>(n));
}

inline int MaskSongs(SongMask mask) {
    return __builtin_popcount(mask);
}

// True when `x` comes first in list order: at the lowest song where they differ, x holds it.
inline bool FirstInListOrder(SongMask x, SongMask y) {
    const SongMask differ = x ^ y;
    return differ != 0 && (x & (differ & (~differ + 1))) != 0;
}

inline std::vector<std::size_t> MaskSongList(SongMask mask) {
    std::vector<std::size_t> songs;
    for (std::size_t i = 0; i < 32; ++i) {
        if (((mask >> i) & 1U) != 0)
            songs.push_back(i);
    }
    return songs;
}

// The best set of every subset of the songs: best[m] is the subset of m that fits in `side`
// with the most seconds, then the most songs, then first in list order. A set that fits is its
// own best; one that does not has as best the best of the bests of the sets one song smaller,
// which between them hold every subset of it. 2^n entries: up to about 22 songs.
inline std::vector<SongMask> BruteBestOfEverySet(std::span<const long long> lengths,
                                                 long long side) {
    const std::size_t n = lengths.size();
    std::vector<long long> seconds(std::size_t{1} << n, 0);
    std::vector<SongMask> best(std::size_t{1} << n, 0);
    for (SongMask m = 1; m < (SongMask{1} << n); ++m) {
        const SongMask low = m & (~m + 1);
        seconds[m] = seconds[m ^ low] + lengths[static_cast<std::size_t>(__builtin_ctz(low))];
    }
    const auto better = [&](SongMask x, SongMask y) {
        if (seconds[x] != seconds[y])
            return seconds[x] > seconds[y];
        if (MaskSongs(x) != MaskSongs(y))
            return MaskSongs(x) > MaskSongs(y);
        return FirstInListOrder(x, y);
    };
    for (SongMask m = 1; m < (SongMask{1} << n); ++m) {
        if (seconds[m] <= side) {
            best[m] = m;
            continue;
        }
        SongMask choice = 0;
        for (SongMask rest = m; rest != 0; rest &= rest - 1) {
            const SongMask candidate = best[m ^ (rest & (~rest + 1))];
            if (better(candidate, choice))
                choice = candidate;
        }
        best[m] = choice;
    }
    return best;
}

// Best fill by looking at every set of songs.
inline SongMask BruteBestFill(std::span<const long long> lengths, long long side) {
    SongMask best = 0;
    for (SongMask m = 0; m < (SongMask{1} << lengths.size()); ++m) {
        const long long s = MaskSeconds(lengths, m);
        if (s > side)
            continue;
        const long long b = MaskSeconds(lengths, best);
        if (s > b || (s == b && (MaskSongs(m) > MaskSongs(best) ||
                                 (MaskSongs(m) == MaskSongs(best) && FirstInListOrder(m, best)))))
            best = m;
    }
    return best;
}

struct BruteSides {
    SongMask sideA = 0;
    SongMask sideB = 0;
};

// The order of two-side splits: most seconds placed, most songs placed, placed songs first in
// list order, most seconds on side A, side A's songs first in list order.
inline bool BetterSplit(std::span<const long long> lengths, BruteSides x, BruteSides y) {
    const SongMask px = x.sideA | x.sideB;
    const SongMask py = y.sideA | y.sideB;
    const long long tx = MaskSeconds(lengths, px);
    const long long ty = MaskSeconds(lengths, py);
    if (tx != ty)
        return tx > ty;
    if (MaskSongs(px) != MaskSongs(py))
        return MaskSongs(px) > MaskSongs(py);
    if (px != py)
        return FirstInListOrder(px, py);
    const long long ax = MaskSeconds(lengths, x.sideA);
    const long long ay = MaskSeconds(lengths, y.sideA);
    if (ax != ay)
        return ax > ay;
    return FirstInListOrder(x.sideA, y.sideA);
}

// Two sides by trying every placement of every song (left out, side A, side B): 3^n of them, for
// up to about 13 songs.
inline BruteSides BruteTwoSidesByPlacement(std::span<const long long> lengths, long long side) {
    const std::size_t n = lengths.size();
    std::size_t placements = 1;
    for (std::size_t i = 0; i < n; ++i) placements *= 3;
    BruteSides best;
    for (std::size_t code = 0; code < placements; ++code) {
        BruteSides split;
        std::size_t rest = code;
        for (std::size_t i = 0; i < n; ++i, rest /= 3) {
            if (rest % 3 == 1)
                split.sideA |= SongMask{1} << i;
            if (rest % 3 == 2)
                split.sideB |= SongMask{1} << i;
        }
        if (MaskSeconds(lengths, split.sideA) > side || MaskSeconds(lengths, split.sideB) > side)
            continue;
        if (BetterSplit(lengths, split, best))
            best = split;
    }
    return best;
}

// Two sides by trying every side A that fits, each with the best side B of the songs it leaves
// (the best of every set, above), then every way to split the best placed songs found: for up to
// about 22 songs.
inline BruteSides BruteTwoSidesBySideA(std::span<const long long> lengths, long long side) {
    const std::size_t n = lengths.size();
    const SongMask all = (SongMask{1} << n) - 1;
    const std::vector<SongMask> best = BruteBestOfEverySet(lengths, side);
    BruteSides found;
    for (SongMask a = 0; a <= all; ++a) {
        if (MaskSeconds(lengths, a) > side)
            continue;
        // Compared on the placed songs alone: side A's share is settled below.
        const BruteSides candidate{0, a | best[all & ~a]};
        if (BetterSplit(lengths, candidate, found))
            found = candidate;
    }
    const SongMask placed = found.sideB;
    BruteSides split{0, placed};
    if (MaskSeconds(lengths, placed) > side)
        split.sideB = all + 1;  // marks "none yet": replaced by the first split that fits
    for (SongMask a = placed;; a = (a - 1) & placed) {
        const BruteSides candidate{a, placed & ~a};
        if (MaskSeconds(lengths, candidate.sideA) <= side &&
            MaskSeconds(lengths, candidate.sideB) <= side &&
            (split.sideB > all || BetterSplit(lengths, candidate, split)))
            split = candidate;
        if (a == 0)
            break;
    }
    return split;
}

}  // namespace vantor
