// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "planner/BestFill.h"

namespace vantor {

// Where a song goes in a split.
enum class Placement : std::uint8_t { Out, OnA, OnB };

// Where the two sides' search starts from: a split found (`placement`, with its seconds and
// songs), or only a target of seconds, which the search then has to reach.
struct Start {
    long long seconds = 0;
    long long songs = 0;
    bool split = false;
    std::vector<Placement> placement;
};

// Placement of the songs that fit, each at most `side`: the better of two quick splits. The best
// fill of side A followed by the best fill of side B from the rest; and side A as full as the
// bound's songs (`bound`: the best fill of both sides' seconds) can make it, followed by the best
// fill of side B from all the rest.
Start QuickSplit(std::span<const long long> fit, long long side,
                 const std::optional<SideFill>& bound);

}  // namespace vantor
