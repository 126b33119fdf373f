#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// Sound through SDL2; when no audio device can be opened, a silent output that keeps real time
// on `clock`, saying so once on the standard error stream. `clock` must outlive the output.
// User-interface thread.
std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock);

}  // namespace vantor
