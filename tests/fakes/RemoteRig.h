#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "player/remote/MediaRemote.h"

namespace vantor {

// A PlaybackRig with a media remote on it. The remote's runner stands in for the window: it runs
// the handlers and counts the redraws; `changeDisc` answers OpenDisc (by default it records the
// path and inserts nothing).
struct RemoteRig : PlaybackRig {
    explicit RemoteRig(std::vector<std::int64_t> trackSeconds,
                       std::vector<std::string> storeLines = {})
        : PlaybackRig(std::move(trackSeconds), std::move(storeLines)) {}

    MediaRemote remote{vantor,
                       [this](const std::function<void()>& handlers) {
                           handlers();
                           ++redraws;
                       },
                       [this](const std::string& path) {
                           openedPaths.push_back(path);
                           if (changeDisc)
                               changeDisc();
                       }};
    int redraws = 0;
    std::vector<std::string> openedPaths;
    std::function<void()> changeDisc;

    // Milliseconds of the drive into the current track window (Label12).
    std::int64_t intoTrackMs() { return positionMs() - std::stoll(form().Label12.caption()); }
};

}  // namespace vantor
