// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/remote/SleepGuard.h"

namespace vantor {

// Asks for the inhibitor only when playing starts and releases it once playing stops, with
// destruction counting as a stop.
SleepGuard::~SleepGuard() {
    update(false);
}

void SleepGuard::update(bool playing) {
    if (playing && !playing_)
        held_ = inhibitor_.hold();
    if (!playing && held_) {
        inhibitor_.release();
        held_ = false;
    }
    playing_ = playing;
}

}  // namespace vantor
