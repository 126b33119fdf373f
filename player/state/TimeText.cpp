// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/state/TimeText.h"

namespace vantor {

namespace {

// m, then ":" and two-digit seconds.
std::string MinutesAndSeconds(long long seconds) {
    const long long minutes = seconds / 60;
    const long long rest = seconds % 60;
    // For 125 s the parts are 2 and 5, and the padding zero makes "2:05".
    return std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

}  // namespace

std::string DurationText(long long seconds) {
    if (seconds >= 60)
        return MinutesAndSeconds(seconds);
    if (seconds < 0)
        return ":00";
    return (seconds > 9 ? ":" : ":0") + std::to_string(seconds);
}

std::string RemainingTimeLine(long long seconds) {
    // Exactly 60 is left out here, although DurationText(60) gives "1:00", so the shortest time
    // this line shows is 1:01.
    if (seconds <= 60)
        return "";
    return "  Total time for all songs after this one  " + MinutesAndSeconds(seconds);
}

}  // namespace vantor
