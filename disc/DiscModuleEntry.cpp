// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the disc module (see DiscModule.h), the only symbols it shows.
#include "disc/CdioDisc.h"
#include "disc/CdioDrive.h"
#include "disc/DiscModule.h"
#include "disc/DiscSelection.h"

extern "C" __attribute__((visibility("default"))) vantor::DiscSource* VantorOpenDiscSource(
    const char* drive) {
    return vantor::OpenDiscSource(drive).release();
}

extern "C" __attribute__((visibility("default"))) vantor::CdioOpener* VantorCdioOpener() {
    vantor::InstallCdioLogHandler();
    return vantor::LibcdioOpener().release();
}
