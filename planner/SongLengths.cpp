// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/SongLengths.h"

#include <cmath>

#include "planner/ListLine.h"

namespace vantor {

SongLengths ReadSongLengths(const std::vector<std::string>& lines, long long gap) {
    SongLengths songs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlannerTime time = ReadListLineTime(lines[i]);
        if (!time.valid || time.seconds() < 0) {
            songs.unread.push_back(i);
            continue;
        }
        songs.lines.push_back(i);
        // A time of 124.2 seconds counts as 125, or 128 with a gap of 3. `lines` and `seconds`
        // grow together, so one position serves both.
        songs.seconds.push_back(static_cast<long long>(std::ceil(time.seconds())) + gap);
    }
    return songs;
}

}  // namespace vantor
