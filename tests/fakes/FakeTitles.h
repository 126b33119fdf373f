// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/DiscTitles.h"

namespace vantor {

// The titles of the disc in a test's drive: whatever the test puts in `titles` (nothing at first,
// as a disc without titles), read at each scan.
struct FakeTitles : TitleReader {
    DiscTitles titles;
    int reads = 0;

    DiscTitles read() override {
        ++reads;
        return titles;
    }
};

}  // namespace vantor
