#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// The application name the sound system shows for our sound (a mixer's list of programs), for
// every output opened after this. User-interface thread.
void NameSoundClient(const char* name);

// Sound through a PulseAudio server (PipeWire's too) when one answers and SDL_AUDIODRIVER names
// no other driver; else through SDL2; when neither can sound, a silent output that keeps real
// time on `clock`, saying so once on the standard error stream. `clock` must outlive the output.
// User-interface thread.
std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock);

}  // namespace vantor
