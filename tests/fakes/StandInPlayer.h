// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/DiscSource.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeTitles.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/MemoryStore.h"
#include "fakes/RecordingChannel.h"
#include "player/Vantor.h"

namespace vantor {

// Track lengths for a MemoryDisc, given in whole seconds.
inline std::vector<std::int64_t> TracksOfSeconds(const std::vector<int>& seconds) {
    std::vector<std::int64_t> frames;
    frames.reserve(seconds.size());
    for (int s : seconds) frames.push_back(std::int64_t{s} * kFramesPerSecond);
    return frames;
}

// The indexes of the track buttons now shown, and their captions.
inline std::vector<int> VisibleButtons(const VantorForm& form) {
    std::vector<int> visible;
    for (int i = 1; i <= kMaxTracks; ++i) {
        if (form.Command1[i].visible)
            visible.push_back(i);
    }
    return visible;
}
inline std::vector<std::string> VisibleCaptions(const VantorForm& form) {
    std::vector<std::string> captions;
    for (int i : VisibleButtons(form)) captions.push_back(form.Command1[i].caption);
    return captions;
}

// The player's behaviour on the stand-in device with an in-memory disc and a hand-driven clock,
// no display. Every command the player sends is logged in `channel`. The store is `memoryStore`
// unless another is given; the disc's titles are `titles`.
struct StandInPlayer {
    explicit StandInPlayer(const std::vector<std::int64_t>& trackFrames,
                           PlayListStore* store = nullptr)
        : sharedDisc(std::make_shared<MemoryDisc>(trackFrames)),
          disc(*sharedDisc),
          vantor(channel, boxes, store ? *store : memoryStore, titles) {}

    std::shared_ptr<MemoryDisc> sharedDisc;  // the device shares it
    MemoryDisc& disc;
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{sharedDisc, output};
    MciChannel mci{device};
    RecordingChannel channel{mci};
    FakeMessageBoxes boxes;
    MemoryStore memoryStore;
    FakeTitles titles;  // none unless a test gives some
    Vantor vantor;
};

}  // namespace vantor
