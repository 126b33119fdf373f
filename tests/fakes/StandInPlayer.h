#pragma once

#include <cstdint>
#include <vector>

#include "device/CountingAudioOutput.h"
#include "device/DiscSource.h"
#include "device/MciCommand.h"
#include "device/MemoryDisc.h"
#include "device/StandInDevice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryStore.h"
#include "fakes/RecordingChannel.h"
#include "player/Vantor.h"

namespace vantor {

// Track lengths for a MemoryDisc, given in whole seconds.
inline std::vector<std::int64_t> TracksOfSeconds(const std::vector<int>& seconds) {
    std::vector<std::int64_t> frames;
    for (int s : seconds) frames.push_back(std::int64_t{s} * kFramesPerSecond);
    return frames;
}

// The player's behaviour on the stand-in device with an in-memory disc and a hand-driven clock,
// no display. Every command the player sends is logged in `channel`. The store is `memoryStore`
// unless another is given.
struct StandInPlayer {
    explicit StandInPlayer(std::vector<std::int64_t> trackFrames, PlayListStore* store = nullptr)
        : disc(std::move(trackFrames)), vantor(channel, boxes, store ? *store : memoryStore) {}

    MemoryDisc disc;
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{disc, output, clock};
    MciChannel mci{device};
    RecordingChannel channel{mci};
    FakeMessageBoxes boxes;
    MemoryStore memoryStore;
    Vantor vantor;
};

}  // namespace vantor
