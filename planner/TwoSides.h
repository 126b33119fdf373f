// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>

#include "planner/BestFill.h"

namespace vantor {

// Songs split between the two sides of a tape.
struct TwoSides {
    SideFill sideA;
    SideFill sideB;
};

// Splits the songs with the given lengths between side A and side B, each `side` seconds long,
// so that both fit and the time left over on the two is least. Exact. The answer is unique: of
// all splits that fit, the one that places
//   1. the most seconds on the two sides together,
//   2. then the most songs,
//   3. then the placed songs first in list order (in the sense of BestFill),
//   4. then the most seconds on side A (side B holds the rest),
//   5. then side A's songs first in list order, in the same sense.
// Songs longer than a side are never placed. Lengths and `side` as for BestFill, and worked in
// units of LengthsDivisor as it does.
//
// The best fill of both sides' seconds together (BestFill of 2 * side) is an upper bound on
// every split: when the songs it chooses can be split between the sides, they are the answer
// (nearly always, for lists of songs much shorter than a side). Otherwise the search below runs,
// first from targets just under that bound (the bound, 1, 2, 4, 8, ... seconds less: the first
// target a split reaches gives the answer), at last from the better of two quick splits. Nothing
// when the work would exceed the memory bounds: at once when the bound's table cannot be made
// (TwoSidesFit), or when a search gives up (kLargestSearchSteps). Nothing too once `stop` is
// asked for, which the work looks at song by song, and within a song every few thousand pairs.
std::optional<TwoSides> SplitTwoSides(std::span<const long long> lengths, long long side,
                                      std::stop_token stop = {});

// Whether SplitTwoSides can work the bound out, within kLargestFillTableBits as Best fill is:
// decided from the lengths alone, before any search, so that a list that cannot be split is
// refused at once.
bool TwoSidesFit(std::span<const long long> lengths, long long side);

// The same answer, always found by the search alone, from the quick split: for tests and
// benchmarks.
//
// The search goes from the first song to the last over the pairs of sums side A and side B can
// hold. Each pair keeps only the best way the songs so far reach it (the songs after add the same
// to every way, so the order above decides between ways by the songs so far). A pair goes once
// the songs after it cannot lift it past the best split found: by seconds (each room takes at
// most the largest sum the later songs can make that fits it), then by songs (at most as many as
// make those sums), then, for a pair that can at best tie that split, by list order, which its
// songs so far already decide. Time and memory grow with the pairs kept, at most (side + 1)^2
// for each song; few are kept when splits are scarce or when the best is found early.
std::optional<TwoSides> SplitTwoSidesBySearch(std::span<const long long> lengths, long long side);

// Pairs kept, added over all songs, above which a search gives up: each pair placing a song
// keeps a 12-byte link, so at most about 200 MB.
inline constexpr long long kLargestSearchSteps = 1LL << 24;

}  // namespace vantor
