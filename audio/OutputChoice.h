// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// The two outputs that sound, each opened on demand.
struct OutputOpeners {
    // Our own PulseAudio stream (PipeWire's server too); nullptr when no server answers.
    std::function<std::unique_ptr<AudioOutput>()> pulse;
    // SDL2's; nullptr when it cannot sound, `error` then saying why.
    std::function<std::unique_ptr<AudioOutput>(std::string& error)> sdl;
};

// Sound through a PulseAudio server when one answers and SDL_AUDIODRIVER names no other driver;
// else through SDL2; when neither can sound, an AwaitedAudioOutput that tries both again while a
// run waits and plays nothing meanwhile, saying so once on the standard error stream. `open` is
// copied into it, and called on its thread: what the openers refer to must outlive the output,
// as must `clock`. User-interface thread.
std::unique_ptr<AudioOutput> ChooseAudioOutput(const Clock& clock, const OutputOpeners& open);

}  // namespace vantor
