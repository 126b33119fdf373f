// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct DemoTrack {
    std::string title;
    std::int64_t frames = 0;  // length in CD frames (75 per second)
};

// The demo disc's tracks, in order: about ten short pieces, each its own sound and tune.
const std::vector<DemoTrack>& DemoTracks();

// The samples of track `index` (0-based), interleaved left and right, as the image holds them.
std::vector<std::int16_t> DemoTrackSamples(std::size_t index);

// Writes `folder`/demo.cue and `folder`/demo.bin (one raw audio image with a TITLE per track),
// making the folder when needed. The same bytes every time. false, with `error` set, when a file
// cannot be written.
bool WriteDemoDisc(const std::string& folder, std::string& error);

}  // namespace vantor
