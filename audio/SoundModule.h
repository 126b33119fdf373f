// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// The sound outputs live in modules of the program's own, one per output with the libraries
// behind it, loaded when the first output is opened: the program's window comes up without
// them, and a desktop that plays through its PulseAudio server never loads SDL2's.
inline constexpr const char* kPulseModule = "cd-vantor-pulse.so";
inline constexpr const char* kSdlModule = "cd-vantor-sdl.so";

// The names of the modules' entries, VantorOpenPulseOutput and VantorOpenSdlOutput below.
inline constexpr const char* kPulseModuleEntry = "VantorOpenPulseOutput";
inline constexpr const char* kSdlModuleEntry = "VantorOpenSdlOutput";

// The application name the sound system shows for our sound, for every output opened after this
// (kept until a module is loaded). User-interface thread.
void NameModuleSoundClient(const char* name);

// Where the outputs are loaded from (tests name others).
struct SoundModules {
    const char* pulse = kPulseModule;
    const char* sdl = kSdlModule;
};

// ChooseAudioOutput (audio/OutputChoice.h) between the outputs of the modules, each loaded only
// when it is tried. A PulseAudio module that cannot be loaded is a server that does not answer;
// an SDL module that cannot be loaded is said as the reason no sound device could be opened.
// `clock` must outlive the output. User-interface thread.
std::unique_ptr<AudioOutput> OpenAudioFromModule(const Clock& clock, SoundModules modules = {});

}  // namespace vantor

// The modules' entries, each defined in its module only (the program looks them up by name).
// Each names the client `clientName` unless it is null, then opens its output, the caller owning
// it: PulseAudioOutput::Open (nullptr when no server answers), SdlAudioOutput::Open (nullptr when
// SDL cannot sound, `error` then saying why).
extern "C" vantor::AudioOutput* VantorOpenPulseOutput(const vantor::Clock* clock,
                                                      const char* clientName);
extern "C" vantor::AudioOutput* VantorOpenSdlOutput(const vantor::Clock* clock,
                                                    const char* clientName, std::string* error);
