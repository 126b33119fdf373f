// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/TracksToPlan.h"

#include <cstddef>

#include "player/PlayListFields.h"

namespace vantor {

std::vector<DiscTrack> TracksToPlan::tracks() const {
    const int found = vantor_.tracksFound();
    const VantorForm& form = vantor_.form();
    if (found == 0 || form.Label6.visible)
        return {};
    std::vector<int> order;
    if (form.Label2.caption.empty()) {
        for (int t = 1; t <= found; ++t) order.push_back(t);
    } else {
        order = PlayListTracks(form.Label2.caption);
    }
    const PlayerState& state = vantor_.state();
    std::vector<DiscTrack> tracks;
    // Entries stay in list order, and a track that comes twice in the order is planned twice.
    for (const int t : order) {
        if (t < 1 || t > found)
            continue;  // a remembered list may name tracks this disc has not
        // The range check has to come first, as t indexes TrackLength. Division cuts to whole
        // seconds: 215900 ms gives 215, and a zero or negative length gives 0.
        const long long ms = state.TrackLength[static_cast<std::size_t>(t)];
        tracks.push_back({ms > 0 ? ms / 1000 : 0, form.titles.titleOf(t)});
    }
    return tracks;
}

}  // namespace vantor
