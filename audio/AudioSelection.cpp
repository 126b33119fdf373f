// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioSelection.h"

#include <string>

#include "audio/OutputChoice.h"
#include "audio/PulseAudioOutput.h"
#include "audio/SdlAudioOutput.h"

namespace vantor {

// Hands ChooseAudioOutput two openers, PulseAudio's first and SDL's second. Only SDL's passes its
// error text on; PulseAudio's goes into a local string and is dropped. Both openers hold the clock
// by reference.
std::unique_ptr<AudioOutput> OpenAudioOutput(const Clock& clock) {
    return ChooseAudioOutput(clock, {[&clock]() -> std::unique_ptr<AudioOutput> {
                                         std::string unused;
                                         return PulseAudioOutput::Open(clock, unused);
                                     },
                                     [&clock](std::string& error) -> std::unique_ptr<AudioOutput> {
                                         return SdlAudioOutput::Open(clock, error);
                                     }});
}

}  // namespace vantor
