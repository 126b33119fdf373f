// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on Play to the first samples handed to the sound device, over clicks at random
// moments (so at any phase of the device's period): median, 95th percentile and maximum, beside
// the goal (95th percentile at most 25 ms) and the floor (an SDL device of the same buffer
// opened bare, to its first callback). Through SDL's disk driver (into /dev/null), and through
// a PulseAudio server when PULSE_SERVER names one that answers (bench/sound_bench.sh starts a
// private one with a null sink).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/PulseAudioOutput.h"
#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClicks = 60;
constexpr double kGoalP95Ms = 25;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = ms.back();
    state.counters["goal_p95_ms"] = kGoalP95Ms;
}

// Clicks `play` at random moments after `stop`, timing each until `handed` says samples went.
template <typename Output>
void TimeClicks(benchmark::State& state, Output& output) {
    TempFolder folder;
    folder.write("disc.bin", discfiles::PatternFrames(1, 60 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    std::mt19937 random(14);
    std::uniform_int_distribution<int> phaseUs(0, 250'000);  // more than two periods
    std::vector<double> ms;
    for (auto _ : state) {
        for (int click = 0; click < kClicks; ++click) {
            output.stop();
            std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
            const auto start = Clock::now();
            output.play(disc, 150, 60 * kFramesPerSecond);
            while (output.framesHanded() == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            ms.push_back(Ms(Clock::now() - start));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a run under way
        }
    }
    output.stop();
    Report(state, ms);
}

void BM_PlayToFirstSamplesSdlDisk(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    static const SteadyClock kClock;
    std::string error;
    auto output = SdlAudioOutput::Open(kClock, error);
    if (!output) {
        state.SkipWithError(("SDL's disk driver did not open: " + error).c_str());
        return;
    }
    TimeClicks(state, *output);
}
BENCHMARK(BM_PlayToFirstSamplesSdlDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

std::atomic<bool> called = false;
void FirstCallback(void*, Uint8* stream, int bytes) {
    std::fill(stream, stream + bytes, Uint8{0});
    called = true;
}

// The floor: the same device opened bare and started, to its first callback.
void BM_FloorBareSdlDiskDeviceToFirstCallback(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        for (int click = 0; click < kClicks; ++click) {
            SDL_AudioSpec wanted{};
            wanted.freq = 44100;
            wanted.format = AUDIO_S16LSB;
            wanted.channels = 2;
            wanted.samples = static_cast<Uint16>(SdlAudioOutput::kBufferSamples);
            wanted.callback = &FirstCallback;
            called = false;
            const auto start = Clock::now();
            const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
            SDL_PauseAudioDevice(id, 0);
            while (!called) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            ms.push_back(Ms(Clock::now() - start));
            SDL_CloseAudioDevice(id);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Report(state, ms);
}
BENCHMARK(BM_FloorBareSdlDiskDeviceToFirstCallback)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayToFirstSamplesPulseAudio(benchmark::State& state) {
    if (!std::getenv("PULSE_SERVER")) {
        state.SkipWithError("no PULSE_SERVER: run through bench/sound_bench.sh");
        return;
    }
    static const SteadyClock kClock;
    std::string error;
    auto output = PulseAudioOutput::Open(kClock, error);
    if (!output) {
        state.SkipWithError(("no PulseAudio server: " + error).c_str());
        return;
    }
    TimeClicks(state, *output);
}
BENCHMARK(BM_PlayToFirstSamplesPulseAudio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
