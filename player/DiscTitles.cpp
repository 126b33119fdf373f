/*
 * Looks up a track's title and performer by number; find, unlike operator[], adds no entry for an
 * unknown track, and only the performer falls back to the disc's.
 */
#include "player/DiscTitles.h"

namespace vantor {

std::string DiscTitles::titleOf(int track) const {
    const auto found = tracks.find(track);
    return found == tracks.end() ? std::string() : found->second.title;
}

std::string DiscTitles::performerOf(int track) const {
    const auto found = tracks.find(track);
    if (found != tracks.end() && !found->second.performer.empty())
        return found->second.performer;
    return disc.performer;
}

}  // namespace vantor
