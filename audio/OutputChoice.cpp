#include "audio/OutputChoice.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "audio/CountingAudioOutput.h"

namespace vantor {

std::unique_ptr<AudioOutput> ChooseAudioOutput(const Clock& clock, const OutputOpeners& open) {
    // SDL's own PulseAudio path cannot say how much the server still holds, and wakes five
    // times per buffer: ours asks the server for its playing time and for few, large requests.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || std::string_view(driver).empty() ||
        std::string_view(driver) == "pulseaudio") {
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
        std::cerr << "cd-vantor: no sound device could be opened (" << error
                  << "); playing silently" << std::endl;
    }
    return std::make_unique<CountingAudioOutput>(clock);
}

}  // namespace vantor
