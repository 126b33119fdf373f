#include "audio/AudioSelection.h"

#include <atomic>
#include <iostream>
#include <string>

#include "audio/CountingAudioOutput.h"
#include "audio/SdlAudioOutput.h"

namespace vantor {

std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock) {
    std::string error;
    if (auto sound = SdlAudioOutput::Open(error)) {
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
