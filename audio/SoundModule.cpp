// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SoundModule.h"

#include "audio/OutputChoice.h"
#include "common/ModuleSymbol.h"

namespace vantor {

namespace {

std::string& ClientName() {
    static std::string name;
    return name;
}

// Null stands for no name, on which the entries skip naming the client. The pointer is into the
// static string, so it holds only until NameModuleSoundClient changes it.
const char* ClientNameOrNull() {
    return ClientName().empty() ? nullptr : ClientName().c_str();
}

}  // namespace

void NameModuleSoundClient(const char* name) {
    ClientName() = name ? name : "";
}

std::unique_ptr<AudioOutput> OpenAudioFromModule(const Clock& clock, SoundModules modules) {
    return ChooseAudioOutput(
        clock, {[&clock, modules]() -> std::unique_ptr<AudioOutput> {
                    // Takes ModuleSymbol's failure text, which is dropped here: a null output is
                    // all this choice can report.
                    std::string unused;
                    auto* entry = reinterpret_cast<decltype(&VantorOpenPulseOutput)>(
                        ModuleSymbol(modules.pulse, kPulseModuleEntry, unused));
                    return std::unique_ptr<AudioOutput>(entry ? entry(&clock, ClientNameOrNull())
                                                              : nullptr);
                },
                [&clock, modules](std::string& error) -> std::unique_ptr<AudioOutput> {
                    auto* entry = reinterpret_cast<decltype(&VantorOpenSdlOutput)>(
                        ModuleSymbol(modules.sdl, kSdlModuleEntry, error));
                    if (entry == nullptr) {
                        // The right side is built before the assignment, so the text already in
                        // `error` is kept behind the prefix.
                        error = "the sound module cannot be loaded: " + error;
                        return nullptr;
                    }
                    // The entry hands over ownership as a raw pointer, so it is wrapped at once; a
                    // null result stays null.
                    return std::unique_ptr<AudioOutput>(entry(&clock, ClientNameOrNull(), &error));
                }});
}

}  // namespace vantor
