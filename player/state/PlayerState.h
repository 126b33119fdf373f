#pragma once

#include <string>

#include "player/state/TrackTable.h"

namespace vantor {

inline constexpr int kMaxTracks = 52;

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
    // 0: not playing, track buttons program the list. 1: playing, track buttons jump.
    int PlayState = 0;
    // 1: the monitor leaves the position alone (paused or stopped). 0: it runs.
    int HoldFlag = 0;
    // "status cd length" (tmsf) at the last scan; another reply means another disc.
    std::string DiscId;
    // Number of entries in the current play order.
    int EntryCount = 0;
    // 2: a programmed list is remembered when it is prepared. 0: it is not.
    int SaveMode = 0;
    // The store's folder (DataDir) and the lines last read from it (StoreLines) belong to
    // FileStore (player/FileStore.h), the only code that uses them.
};

}  // namespace vantor
