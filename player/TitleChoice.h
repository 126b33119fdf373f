// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "ui/ReleaseChooser.h"

namespace vantor {

// What the user decides about the titles looked up online for the disc in the drive: whether
// they are looked up at all, and which of the releases that match the disc gives them. The
// choices are the user's settings, kept where the implementation keeps them. User-interface
// thread.
class TitleChoice {
public:
    virtual ~TitleChoice() = default;

    virtual bool lookupOn() const = 0;
    // Off: nothing more is asked of the network, and titles looked up for the disc stay shown.
    virtual void setLookup(bool on) = 0;
    // The releases that match the disc in the drive, the one used when the user chose none
    // first; empty when none is known (lookups off, the service not asked or not knowing it).
    virtual std::vector<ReleaseEntry> releases() const = 0;
    // The index in releases() the titles now come from, or ReleaseChooser::kNoTitles.
    virtual int current() const = 0;
    // The release at `index` of releases(), or ReleaseChooser::kNoTitles, from now on for this
    // disc; the titles follow at once (TitleReader::reread()).
    virtual void choose(int index) = 0;
};

}  // namespace vantor
