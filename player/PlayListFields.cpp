// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/PlayListFields.h"

#include <cmath>
#include <cstddef>

#include "player/state/PlayerState.h"
#include "ui/NumberReading.h"

namespace vantor {

// Reads play list text in two independent ways: leniently into track numbers, and strictly as a
// yes or no on its form.
std::vector<int> PlayListTracks(std::string_view text) {
    std::vector<int> tracks;
    std::size_t consumed = 0;
    // Runs once before testing, so an empty text still gives an entry. A further field needs two
    // characters: 5 characters make two fields, 4 make one.
    do {
        const std::size_t first = consumed + 1;
        // For an empty text first is 1, past the end, where substr would throw.
        const std::string_view field = first < text.size() ? text.substr(first, 2) : "";
        tracks.push_back(static_cast<int>(std::nearbyint(LenientNumber(field))));
        consumed += 3;
    } while (tracks.size() < static_cast<std::size_t>(kMaxTracks) && text.size() >= consumed + 2);
    return tracks;
}

bool IsPlayListText(std::string_view text) {
    constexpr std::size_t kField = 3;
    // Whole fields keep text[at + 2] within the text.
    if (text.empty() || text.size() % kField != 0)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = 0; at < text.size(); at += kField) {
        const char separator = text[at];
        const char tens = text[at + 1];
        const char ones = text[at + 2];
        if ((separator != ' ' && separator != '-') || (tens != ' ' && !digit(tens)) || !digit(ones))
            return false;
    }
    return true;
}

}  // namespace vantor
