// The entry of the sound module (see SoundModule.h), the only symbol it shows.
#include "audio/AudioSelection.h"
#include "audio/SoundModule.h"

extern "C" __attribute__((visibility("default"))) vantor::AudioOutput* VantorOpenAudioOutput(
    const vantor::Clock* clock, const char* clientName) {
    if (clientName != nullptr)
        vantor::NameSoundClient(clientName);
    return vantor::OpenAudioOutput(*clock).release();
}
