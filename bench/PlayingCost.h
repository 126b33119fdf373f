// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the playing benchmarks share: an SDL output through the disk driver into /dev/null (which
// paces the sound in real time like a sound card), and the process's CPU seconds per second of
// sound while a disc plays through it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "disc/DiscSource.h"

namespace vantor {

inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline std::unique_ptr<SdlAudioOutput> DiskOutput() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::string error;
    static const SteadyClock kClock;
    return SdlAudioOutput::Open(kClock, error);
}

// Plays `disc` from its start and gives the CPU seconds per second of sound, one second per
// iteration (manual time: the CPU spent), measured past the first fill of the ring. 0 with the
// benchmark skipped when the disk driver does not open.
inline double PlayingCpuPerSecond(benchmark::State& state,
                                  const std::shared_ptr<DiscSource>& disc) {
    auto output = DiskOutput();
    if (!output) {
        state.SkipWithError("SDL's disk driver did not open");
        return 0;
    }
    output->play(disc, 0, disc->layout()->endFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past the first fill
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double spent = ProcessCpuSeconds() - before;
        cpu += spent;
        state.SetIterationTime(spent);
    }
    output->stop();
    return state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) : 0;
}

}  // namespace vantor
