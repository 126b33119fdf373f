// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "player/state/TrackTable.h"

namespace vantor {

inline constexpr int kMaxTracks = 52;

// The values of PlayerState::PlayState: what the track buttons do.
inline constexpr int kNotPlaying = 0;  // they program the list
inline constexpr int kPlaying = 1;     // they jump to an entry of the list playing

// The values of PlayerState::HoldFlag: whether the monitor follows the drive's position.
inline constexpr int kNotHeld = 0;  // it does: the bar moves, the list goes on
inline constexpr int kHeld = 1;     // it leaves it alone: paused or stopped

// The values of PlayerState::SaveMode, each the index of the Reset menu item that chooses it.
inline constexpr int kPlayOnly = 0;      // "Reset just for playing now": the list is not kept
inline constexpr int kRememberList = 2;  // "Reset saved song preferences", and the mode at load

// The player's module-level state: one instance for the whole run, shared by every handler.
// Tables are indexed 0..52 as the handlers address them; index 0 is never used. Only the scan and
// the play list preparation write the tables, and never as a whole, so entries past the current
// disc keep what an earlier disc left there.
struct PlayerState {
    // 1-based position in the play order of the entry now playing or cued.
    int CurrentEntry = 0;
    // PlayOrder[i]: the disc track played at list position i.
    TrackTable<int, kMaxTracks + 1> PlayOrder{};
    // TrackStart[t]: start of track t in ms from the start of the disc, kept as the device's reply
    // text; an empty text is an entry never set, which counts as 0 in arithmetic. The slot after
    // the last track holds the disc's end; slot 53 exists so that a 52-track disc has an end for
    // its last track too.
    TrackTable<std::string, kMaxTracks + 2> TrackStart{};
    // TrackLength[t]: length of track t in ms.
    TrackTable<long long, kMaxTracks + 1> TrackLength{};
    // kNotPlaying: track buttons program the list. kPlaying: a list plays, track buttons jump.
    int PlayState = kNotPlaying;
    // kHeld: the monitor leaves the position alone (paused or stopped). kNotHeld: it runs.
    int HoldFlag = kNotHeld;
    // "status cd length" (tmsf) at the last scan; another reply means another disc.
    std::string DiscId;
    // Number of entries in the current play order.
    int EntryCount = 0;
    // kRememberList: a programmed list is remembered when it is prepared. kPlayOnly: it is not.
    int SaveMode = kPlayOnly;
    // The store's folder (DataDir) and the lines last read from it (StoreLines) belong to
    // FileStore (player/FileStore.h), the only code that uses them.
};

}  // namespace vantor
