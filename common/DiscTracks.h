// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vantor {

// One track of the disc in the player's drive, as a planner takes it.
struct DiscTrack {
    long long seconds = 0;  // its length, whole seconds
    std::string title;      // UTF-8; empty when the disc gives none

    bool operator==(const DiscTrack&) const = default;
};

// What the player holds of its disc for the planner, which includes nothing of the player: the
// tracks in the order they would play (the programmed play order when there is one, else the
// disc's own). User-interface thread.
class DiscTracks {
public:
    virtual ~DiscTracks() = default;
    // Empty when no disc is in the drive.
    virtual std::vector<DiscTrack> tracks() const = 0;
};

// For a planner beside no player.
class NoDiscTracks : public DiscTracks {
public:
    std::vector<DiscTrack> tracks() const override { return {}; }
};

inline const DiscTracks& NoDisc() {
    static const NoDiscTracks kNone;
    return kNone;
}

}  // namespace vantor
