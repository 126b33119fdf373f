// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/Vantor.h"

namespace vantor {

enum class PlaybackStatus { Playing, Paused, Stopped };

// The entry of the play list now cued or playing, as a media remote describes it.
struct RemoteTrack {
    int entry = 0;        // 1-based position in the play list
    int trackNumber = 0;  // the disc track, as Label8 shows it
    long long lengthMs = 0;
    // The disc's own text for the track; empty when it has none.
    std::string title;
    std::vector<std::string> artists;
    std::string album;
    // A file:// URL of the disc's front cover; empty without one.
    std::string artUrl;

    bool operator==(const RemoteTrack&) const = default;
};

// What a media remote (media keys, a desktop's sound applet) sees of the player, read from the
// same form state and player state the window draws, so the two never disagree.
struct RemoteView {
    PlaybackStatus status = PlaybackStatus::Stopped;
    // None while no disc is in the drive and after the last entry has ended.
    std::optional<RemoteTrack> track;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    // The program's own sound volume, 0 to 1 (AudioOutput::volume); the window knows nothing
    // of it.
    double volume = 1.0;

    bool operator==(const RemoteView&) const = default;
};

// Playing: a list plays and the monitor follows it. Paused: held, and the Pause menu offers
// "&Resume". Stopped: not playing, held by Stop, or the list has ended (the display is cleared).
RemoteView ViewOf(const Vantor& vantor);

// The names of the media player properties that differ between two views ("PlaybackStatus",
// "Metadata", "CanPlay", "CanPause", "CanSeek", "CanGoNext", "CanGoPrevious", "Volume"), in that
// order.
std::vector<std::string> ChangedProperties(const RemoteView& before, const RemoteView& after);

}  // namespace vantor
