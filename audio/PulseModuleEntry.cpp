// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the PulseAudio module (see SoundModule.h), the only symbol it shows.
#include <string>

#include "audio/PulseAudioOutput.h"
#include "audio/SoundModule.h"

extern "C" __attribute__((visibility("default"))) vantor::AudioOutput* VantorOpenPulseOutput(
    const vantor::Clock* clock, const char* clientName) {
    if (clientName != nullptr)
        vantor::PulseAudioOutput::NameClient(clientName);
    std::string unused;
    return vantor::PulseAudioOutput::Open(*clock, unused).release();
}
