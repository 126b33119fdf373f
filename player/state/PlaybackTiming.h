// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// How often the window's timer runs the playback monitor, in ms.
inline constexpr int kMonitorTickMs = 500;

// The monitor moves on to the next entry this long before the current track ends, so that much
// of each track is never heard and the track's shown length leaves it out.
inline constexpr long long kEarlyMoveSeconds = 2;
inline constexpr long long kEarlyMoveMs = kEarlyMoveSeconds * 1000;

}  // namespace vantor
