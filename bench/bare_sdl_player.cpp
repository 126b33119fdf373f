// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of playing through SDL: the pattern image's samples (bench/sound_bench_tool writes
// the same ones) held in memory and handed to an SDL device by its callback, at the player's
// buffer size and with nothing else, round and round until the process is killed. What it costs
// is SDL's and the driver's share of playing.
//   bare-sdl-player
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "fakes/DiscImageFiles.h"

namespace {

// Ten seconds: far more than any cache holds, as the player's read-ahead ring is.
constexpr std::int64_t kPatternFrames = std::int64_t{10} * vantor::kFramesPerSecond;

struct Samples {
    std::vector<std::byte> bytes = vantor::discfiles::PatternFrames(1, kPatternFrames);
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

int main(int /*argc*/, char** argv) {
    Samples samples;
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
