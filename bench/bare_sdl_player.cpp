// The floor of playing through SDL: a WAV file (44.1 kHz, 16-bit stereo, as the pattern image's)
// held in memory and handed to an SDL device by its callback, with the player's buffer size and
// nothing else, over and over until the process is killed. What it costs is SDL's and the
// driver's share of playing.
//   bare-sdl-player WAV
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/SdlAudioOutput.h"

namespace {

struct Samples {
    std::vector<char> bytes;
    std::size_t at = 0;
};

void Fill(void* userdata, Uint8* stream, int length) {
    auto& samples = *static_cast<Samples*>(userdata);
    auto wanted = static_cast<std::size_t>(length);
    while (wanted > 0) {
        if (samples.at == samples.bytes.size())
            samples.at = 0;
        const std::size_t part = std::min(wanted, samples.bytes.size() - samples.at);
        std::memcpy(stream, samples.bytes.data() + samples.at, part);
        samples.at += part;
        stream += part;
        wanted -= part;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WAV\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    Samples samples{{std::istreambuf_iterator<char>(in), {}}};
    constexpr std::size_t kWavHeader =
        44;  // the canonical header the pattern image is written with
    if (samples.bytes.size() <= kWavHeader) {
        std::fprintf(stderr, "%s: %s holds no samples\n", argv[0], argv[1]);
        return 1;
    }
    samples.bytes.erase(samples.bytes.begin(), samples.bytes.begin() + kWavHeader);
    // Killed, it ends at once: SDL would otherwise take the signal as a quit event to be read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = vantor::SdlAudioOutput::kBufferSamples;
    wanted.callback = &Fill;
    wanted.userdata = &samples;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    for (;;) SDL_Delay(60 * 1000);
}
