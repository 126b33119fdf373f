// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// The length of a track or a total as shown on the display: a minute or more as m:ss ("1:00",
// "10:05"), less than a minute as ":ss" (":45", ":07"), a negative count as ":00".
std::string DurationText(long long seconds);

// The line under the display that tells how long the rest of the list plays: empty for 60 s or
// less, otherwise "  Total time for all songs after this one  " followed by m:ss.
std::string RemainingTimeLine(long long seconds);

}  // namespace vantor
