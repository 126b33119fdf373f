#include "audio/SoundModule.h"

#include <atomic>
#include <iostream>
#include <string>

#include "audio/CountingAudioOutput.h"
#include "disc/ModuleSymbol.h"

namespace vantor {

namespace {

std::string& ClientName() {
    static std::string name;
    return name;
}

}  // namespace

void NameModuleSoundClient(const char* name) {
    ClientName() = name ? name : "";
}

std::unique_ptr<AudioOutput> OpenAudioFromModule(const Clock& clock, const char* module) {
    std::string error;
    auto* entry = reinterpret_cast<decltype(&VantorOpenAudioOutput)>(
        ModuleSymbol(module, kSoundModuleEntry, error));
    if (entry != nullptr) {
        return std::unique_ptr<AudioOutput>(
            entry(&clock, ClientName().empty() ? nullptr : ClientName().c_str()));
    }
    static std::atomic<bool> said = false;
    if (!said.exchange(true)) {
        std::cerr << "cd-vantor: no sound device could be opened (the sound module cannot be "
                     "loaded: "
                  << error << "); playing silently" << std::endl;
    }
    return std::make_unique<CountingAudioOutput>(clock);
}

}  // namespace vantor
