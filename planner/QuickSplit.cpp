// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/QuickSplit.h"

#include <cstddef>

namespace vantor {

namespace {

// Side A holding `sideA`, side B its best fill from the rest: kept in `start` when it beats what
// `start` holds, by seconds, then songs (the first of equals stays).
void TrySideA(std::span<const long long> fit, long long side, const std::vector<std::size_t>& sideA,
              Start& start) {
    std::vector<long long> rest(fit.begin(), fit.end());
    long long seconds = 0;
    for (const std::size_t i : sideA) {
        rest[i] = side + 1;
        seconds += fit[i];
    }
    const auto sideB = BestFill(rest, side);
    if (!sideB)
        return;
    seconds += sideB->seconds;
    const auto songs =
        static_cast<long long>(sideA.size()) + static_cast<long long>(sideB->songs.size());
    if (start.split &&
        (seconds < start.seconds || (seconds == start.seconds && songs <= start.songs)))
        return;
    start.split = true;
    start.seconds = seconds;
    start.songs = songs;
    start.placement.assign(fit.size(), Placement::Out);
    for (const std::size_t i : sideA) start.placement[i] = Placement::OnA;
    for (const std::size_t i : sideB->songs) start.placement[i] = Placement::OnB;
}

}  // namespace

Start QuickSplit(std::span<const long long> fit, long long side,
                 const std::optional<SideFill>& bound) {
    Start start;
    if (const auto first = BestFill(fit, side))
        TrySideA(fit, side, first->songs, start);
    if (bound) {
        std::vector<long long> chosen(fit.size(), side + 1);
        for (const std::size_t i : bound->songs) chosen[i] = fit[i];
        if (const auto first = BestFill(chosen, side))
            TrySideA(fit, side, first->songs, start);
    }
    return start;
}

}  // namespace vantor
