// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "player/remote/MediaRemote.h"

namespace vantor {

// A PlaybackRig with a media remote on it. The remote's runner stands in for the window: it runs
// the handlers and counts the redraws; `changeDisc` stands in for the opening of the disc openDisc
// names: it may change the drive's disc, and returns the problem of a disc that does not read
// (by default the path is recorded, nothing changes and the disc is taken).
struct RemoteRig : PlaybackRig {
    explicit RemoteRig(std::vector<std::int64_t> trackSeconds,
                       std::vector<std::string> storeLines = {})
        : PlaybackRig(std::move(trackSeconds), std::move(storeLines)) {}

    MediaRemote remote{vantor,
                       [this](const std::function<void()>& handlers) {
                           handlers();
                           ++redraws;
                       },
                       [this](const std::string& path, const MediaRemote::Answer& inserted) {
                           openedPaths.push_back(path);
                           inserted(changeDisc ? changeDisc() : std::string());
                       }};
    int redraws = 0;
    std::vector<std::string> openedPaths;
    std::function<std::string()> changeDisc;

    // Milliseconds of the drive into the current track window (Label12).
    std::int64_t intoTrackMs() { return positionMs() - std::stoll(form().Label12.caption()); }
};

}  // namespace vantor
