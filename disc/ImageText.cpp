// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/ImageText.h"

#include <cstddef>
#include <string>

namespace vantor {

namespace {

// Merges a sheet's text with the tags of its sound files; the sheet wins because FillIn() writes
// into empty strings only. A first pass counts the tracks starting in each file, and that count
// decides whether a file's artist goes to the disc or to its single track.
void FillIn(std::string& own, const std::string& tag) {
    if (own.empty()) {
        own = tag;
    }
}

}  // namespace

DiscText ImageTextOf(const CueSheet& sheet, const std::vector<SoundTags>& fileTags) {
    const auto fileOf = [](const CueTrack& track) {
        return static_cast<std::size_t>(track.start().file);
    };
    std::vector<int> tracksStarting(fileTags.size(), 0);
    for (const CueTrack& track : sheet.tracks) {
        if (fileOf(track) < tracksStarting.size()) {
            ++tracksStarting[fileOf(track)];
        }
    }

    DiscText text;
    text.album = {sheet.title, sheet.performer};
    // Files are taken in order, so the first album tag that is not empty names the disc and later
    // ones find the title filled.
    for (std::size_t file = 0; file < fileTags.size(); ++file) {
        FillIn(text.album.title, fileTags[file].album);
        if (tracksStarting[file] > 1) {
            FillIn(text.album.performer, fileTags[file].artist);
        }
    }
    for (const CueTrack& track : sheet.tracks) {
        TrackText entry{track.title, track.performer};
        const std::size_t file = fileOf(track);
        if (file < fileTags.size() && tracksStarting[file] == 1) {
            FillIn(entry.title, fileTags[file].title);
            FillIn(entry.performer, fileTags[file].artist);
        }
        if (entry != TrackText{}) {
            text.tracks[track.number] = std::move(entry);
        }
    }
    return text;
}

}  // namespace vantor
