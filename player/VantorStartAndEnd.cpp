// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's start and end: FormLoad and FormUnload. The window opens on the disc in the drive,
// scanned and cued in the order kept for it, and closing the window stops the disc.
#include "player/Vantor.h"

namespace vantor {

// Device failures come back as reply texts, so every step runs whatever the device answers; with
// no disc the sequence still completes and the preparation shows the no-disc message.
void Vantor::FormLoad() {
    state_.DiscId = reopenAndReadLength();
    state_.SaveMode = kRememberList;
    ScanDisc();
    PreparePlayList();
}

// The reply is of no use: the program is ending.
void Vantor::FormUnload() {
    MciCommand("stop cd");
}

}  // namespace vantor
