#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// The sound outputs (OpenAudioOutput: PulseAudio's, SDL2's, and the libraries behind them) live
// in a module of the program's own, loaded when the first output is opened: the program's window
// comes up without those libraries.
inline constexpr const char* kSoundModule = "cd-vantor-sound.so";

// The name of the module's one entry, VantorOpenAudioOutput below.
inline constexpr const char* kSoundModuleEntry = "VantorOpenAudioOutput";

// The application name the sound system shows for our sound, for every output opened after this
// (NameSoundClient's, kept until the module is loaded). User-interface thread.
void NameModuleSoundClient(const char* name);

// OpenAudioOutput(clock) from `module`. When the module cannot be loaded, a silent output that
// keeps real time on `clock`, saying why once on the standard error stream, as OpenAudioOutput
// does when no sound device opens. `clock` must outlive the output. User-interface thread.
std::unique_ptr<AudioOutput> OpenAudioFromModule(const Clock& clock,
                                                 const char* module = kSoundModule);

}  // namespace vantor

// The module's one entry, defined in the module only (the program looks it up by name):
// NameSoundClient(clientName) unless it is null, then OpenAudioOutput(*clock), the caller owning
// the output.
extern "C" vantor::AudioOutput* VantorOpenAudioOutput(const vantor::Clock* clock,
                                                      const char* clientName);
