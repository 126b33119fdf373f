// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace vantor {

// Titles and performers a disc carries (its CD-Text), UTF-8; empty where the disc has none.
struct TrackText {
    std::string title;
    std::string performer;

    bool operator==(const TrackText&) const = default;
};

struct DiscText {
    TrackText album;
    // By the track's number on the disc (DiscLayout::discTrackNumbers), not its audio track.
    std::map<int, TrackText> tracks;

    bool operator==(const DiscText&) const = default;
};

}  // namespace vantor
