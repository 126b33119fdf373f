// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// ChooseAudioOutput (audio/OutputChoice.h) between PulseAudio's and SDL2's outputs as linked in.
// `clock` must outlive the output. User-interface thread.
std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock);

}  // namespace vantor
