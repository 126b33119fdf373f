/*
 * Cuts a play list text into 3-character fields, passing over the separator that starts each one.
 */
#include "player/PlayListFields.h"

#include <cmath>
#include <cstddef>

#include "player/state/PlayerState.h"
#include "ui/NumberReading.h"

namespace vantor {

std::vector<int> PlayListTracks(std::string_view text) {
    std::vector<int> tracks;
    std::size_t consumed = 0;
    do {
        const std::size_t first = consumed + 1;
        const std::string_view field = first < text.size() ? text.substr(first, 2) : "";
        tracks.push_back(static_cast<int>(std::nearbyint(LenientNumber(field))));
        // From "  3-12" the passes read " 3" and "12"; another pass needs at least two more
        // characters, a separator and a digit.
        consumed += 3;
    } while (tracks.size() < static_cast<std::size_t>(kMaxTracks) && text.size() >= consumed + 2);
    return tracks;
}

}  // namespace vantor
