#pragma once

#include <array>
#include <string>
#include <vector>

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
    std::array<int, kMaxTracks + 1> PlayOrder{};
    // TrackStart[t]: start of track t in ms from the start of the disc, kept as the device's reply
    // text. The slot after the last track holds the disc's end.
    std::array<std::string, kMaxTracks + 1> TrackStart{};
    // TrackLength[t]: length of track t in ms.
    std::array<long long, kMaxTracks + 1> TrackLength{};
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
    // Folder of the store file; empty means the process's current folder. Nothing assigns it.
    std::string DataDir;
    // Lines of the store file as last read, from index 1 (index 0 unused). Grows to hold them all.
    std::vector<std::string> StoreLines;
};

}  // namespace vantor
