// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "common/DiscTracks.h"
#include "player/Vantor.h"

namespace vantor {

// The player's disc as the planner takes it: the programmed play order when there is one (the
// list in Label2, prepared or still being clicked together), else every track the last scan
// found, each with its length and title. Nothing while no disc is in the drive. Reads the form
// and the state only; sends nothing to the device. User-interface thread.
class TracksToPlan : public DiscTracks {
public:
    explicit TracksToPlan(const Vantor& vantor) : vantor_(vantor) {}
    std::vector<DiscTrack> tracks() const override;

private:
    const Vantor& vantor_;
};

}  // namespace vantor
