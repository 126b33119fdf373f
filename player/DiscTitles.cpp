// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/DiscTitles.h"

#include "disc/TitleCleaning.h"

namespace vantor {

namespace {

// Cleans a disc's titles into a new copy and looks up a track's title or performer by number,
// leaving the DiscTitles it works on unchanged.
TitleText Cleaned(const TitleText& text) {
    return {CleanTitle(text.title), CleanTitle(text.performer)};
}

}  // namespace

DiscTitles CleanTitles(const DiscTitles& titles) {
    // Filled member by member, so a member added to DiscTitles stays at its default here until it
    // is copied too.
    DiscTitles clean;
    clean.disc = Cleaned(titles.disc);
    for (const auto& [track, text] : titles.tracks) clean.tracks[track] = Cleaned(text);
    clean.cover = titles.cover;  // made by the program, from its own cache folder
    for (const std::string& note : titles.notes) clean.notes.push_back(CleanTitle(note));
    return clean;
}

std::string DiscTitles::titleOf(int track) const {
    const auto found = tracks.find(track);
    return found == tracks.end() ? std::string() : found->second.title;
}

std::string DiscTitles::performerOf(int track) const {
    const auto found = tracks.find(track);
    // A track listed with an empty performer gets the disc's, as an unlisted track does.
    if (found != tracks.end() && !found->second.performer.empty())
        return found->second.performer;
    return disc.performer;
}

}  // namespace vantor
