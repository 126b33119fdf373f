#include "audio/AudioSelection.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "audio/CountingAudioOutput.h"
#include "audio/PulseAudioOutput.h"
#include "audio/SdlAudioOutput.h"

namespace vantor {

void NameSoundClient(const char* name) {
    SdlAudioOutput::NameClient(name);
    PulseAudioOutput::NameClient(name);
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock) {
    // SDL's own PulseAudio path cannot say how much the server still holds, and wakes five
    // times per buffer: ours asks the server for its playing time and for few, large requests.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || std::string_view(driver).empty() ||
        std::string_view(driver) == "pulseaudio") {
        std::string unused;
        if (auto sound = PulseAudioOutput::Open(clock, unused)) {
            return sound;
        }
    }
    std::string error;
    if (auto sound = SdlAudioOutput::Open(clock, error)) {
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
