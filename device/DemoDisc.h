#pragma once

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

// Writes `folder`/demo.cue and `folder`/demo.bin (one raw audio image with a TITLE per track),
// making the folder when needed. The same bytes every time. false, with `error` set, when a file
// cannot be written.
bool WriteDemoDisc(const std::string& folder, std::string& error);

}  // namespace vantor
