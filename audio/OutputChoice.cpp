// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/OutputChoice.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "audio/AwaitedAudioOutput.h"

namespace vantor {

namespace {

bool PulseAllowed() {
    // SDL's own PulseAudio path cannot say how much the server still holds, and wakes five
    // times per buffer: ours asks the server for its playing time and for few, large requests.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver == nullptr || std::string_view(driver).empty() ||
           std::string_view(driver) == "pulseaudio";
}

}  // namespace

std::unique_ptr<AudioOutput> ChooseAudioOutput(const Clock&, const OutputOpeners& open) {
    const bool pulse = PulseAllowed();
    if (pulse) {
        if (auto sound = open.pulse()) {
            return sound;
        }
    }
    std::string error;
    if (auto sound = open.sdl(error)) {
        return sound;
    }
    static std::atomic<bool> said = false;
    if (!said.exchange(true)) {
        std::cerr << "cd-vantor: no sound device could be opened (" << error << "); waiting for one"
                  << std::endl;
    }
    return std::make_unique<AwaitedAudioOutput>(
        [open, pulse]() -> std::unique_ptr<AudioOutput> {
            if (pulse) {
                if (auto sound = open.pulse()) {
                    return sound;
                }
            }
            std::string unused;
            return open.sdl(unused);
        },
        "No sound device can be opened; waiting for one.");
}

}  // namespace vantor
