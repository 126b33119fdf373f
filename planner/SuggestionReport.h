// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantor {

// What a suggestion's dialog and file say. Songs are given as indices of the list's lines, in
// list order; the lines are shown as they are (tab, time, tab, title).

struct BestFillPicture {
    std::vector<std::size_t> chosen;
    std::vector<std::size_t> leftOut;
    std::vector<std::size_t> unread;
    long long seconds = 0;  // of the chosen, as the suggestion counts them
};

struct TwoSidesPicture {
    std::vector<std::size_t> sideA;
    std::vector<std::size_t> sideB;
    std::vector<std::size_t> neither;
    std::vector<std::size_t> unread;
    long long secondsA = 0;
    long long secondsB = 0;
};

// `side` is the maximum in seconds; `gaps` says whether 3 seconds are counted between songs.
std::string BestFillReport(const std::vector<std::string>& list, const BestFillPicture& fill,
                           long long side, bool gaps);
std::string TwoSidesReport(const std::vector<std::string>& list, const TwoSidesPicture& sides,
                           long long side, bool gaps);

// The file "Save / print sides" writes: a "Side A" heading, its lines and its total, then the
// same for "Side B", lines ended by CR LF as in the export.
std::string SidesFileText(const std::vector<std::string>& list, const TwoSidesPicture& sides,
                          long long side);

}  // namespace vantor
