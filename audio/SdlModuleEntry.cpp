// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the SDL2 module (see SoundModule.h), the only symbol it shows.
#include "audio/SdlAudioOutput.h"
#include "audio/SoundModule.h"

extern "C" __attribute__((visibility("default"))) vantor::AudioOutput* VantorOpenSdlOutput(
    const vantor::Clock* clock, const char* clientName, std::string* error) {
    if (clientName != nullptr)
        vantor::SdlAudioOutput::NameClient(clientName);
    return vantor::SdlAudioOutput::Open(*clock, *error).release();
}
