#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/MemoryDisc.h"
#include "device/StandInDevice.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryStore.h"
#include "fakes/RecordingChannel.h"
#include "player/Vantor.h"

namespace vantor {

// A player on the stand-in device with an in-memory disc, a hand-driven clock and no display.
// Track lengths are given in whole seconds so that every track start is a whole number of ms.
struct PlaybackRig {
    explicit PlaybackRig(std::vector<std::int64_t> trackSeconds,
                         std::vector<std::string> storeLines = {})
        : seconds(trackSeconds), disc(Frames(trackSeconds)), store(std::move(storeLines)) {}

    static std::vector<std::int64_t> Frames(const std::vector<std::int64_t>& trackSeconds) {
        std::vector<std::int64_t> frames;
        for (std::int64_t s : trackSeconds) frames.push_back(s * kFramesPerSecond);
        return frames;
    }

    // Start of `track` (1-based) in ms from the start of the disc; one past the last track gives
    // the disc's end.
    std::int64_t startMs(int track) const {
        std::int64_t ms = 0;
        for (int t = 1; t < track; ++t) ms += seconds[t - 1] * 1000;
        return ms;
    }

    // The drive's position in ms, read from the drive itself rather than through the player.
    std::int64_t positionMs() {
        const auto frame = device.drive().position();
        return frame.ok() ? frame.value() * 1000 / kFramesPerSecond : -1;
    }
    bool playing() { return device.drive().mode() == Drive::Mode::Playing; }

    // `ms` of playing time pass, then the monitor ticks.
    void tick(std::int64_t ms = 500) {
        clock.advance(ms);
        player.Timer1Tick();
    }

    void click(std::initializer_list<int> buttons) {
        for (int button : buttons) player.Command1Click(button);
    }

    VantorForm& form() { return player.form(); }
    PlayerState& state() { return player.state(); }

    std::vector<std::int64_t> seconds;
    ManualClock clock;
    MemoryDisc disc;
    CountingAudioOutput output{clock};
    StandInDevice device{disc, output, clock};
    MciChannel mci{device};
    RecordingChannel channel{mci};
    FakeMessageBoxes boxes;
    MemoryStore store;
    Vantor player{channel, boxes, store};
};

}  // namespace vantor
