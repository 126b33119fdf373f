// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of playing disc images: CPU per second of sound, the disc-change check, a 52-track scan's
// commands, and the time from "play cd" to the first samples handed to SDL. Sound goes through
// SDL's disk driver into /dev/null, which paces it in real time like a sound card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "bench/PlayingCost.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/CueSheet.h"
#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using discfiles::WavBytes;

// A single-file image of `tracks` tracks of `framesPerTrack` frames each.
void WriteBinaryImage(const TempFolder& folder, int tracks, std::int64_t framesPerTrack) {
    folder.write("disc.bin", PatternFrames(1, tracks * framesPerTrack));
    std::string sheet = "FILE \"disc.bin\" BINARY\n";
    for (int t = 0; t < tracks; ++t) {
        sheet += "  TRACK " + std::string(t < 9 ? "0" : "") + std::to_string(t + 1) +
                 " AUDIO\n    INDEX 01 " + MsfText(t * framesPerTrack) + "\n";
    }
    folder.write("disc.cue", sheet);
}

// A stand-in device on a single-file image, sounding through SDL's disk driver, with the alias
// "cd" open. `channel` is null when the disk driver did not open.
struct DeviceOnImage {
    DeviceOnImage(int tracks, std::int64_t framesPerTrack) {
        WriteBinaryImage(folder, tracks, framesPerTrack);
        disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
        output = DiskOutput();
        if (!output)
            return;
        device = std::make_unique<StandInDevice>(disc, *output);
        channel = std::make_unique<MciChannel>(*device);
        channel->send("open cdaudio alias cd");
    }

    TempFolder folder;
    SteadyClock clock;
    std::shared_ptr<ImageDisc> disc;
    std::unique_ptr<SdlAudioOutput> output;
    std::unique_ptr<StandInDevice> device;
    std::unique_ptr<MciChannel> channel;
};

void BM_PlayingCpuPerSecondOfSound(benchmark::State& state) {
    TempFolder folder;
    WriteBinaryImage(folder, 3, 60 * kFramesPerSecond);
    const double cpu =
        PlayingCpuPerSecond(state, std::make_shared<ImageDisc>(folder.path("disc.cue")));
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu;
}
BENCHMARK(BM_PlayingCpuPerSecondOfSound)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

// One look at the drive with nothing changed: a stat() of the sheet and of each file it names.
void BM_DiscChangeCheck(benchmark::State& state) {
    TempFolder folder;
    const int files = static_cast<int>(state.range(0));
    std::string sheet;
    for (int f = 0; f < files; ++f) {
        // Built by append: "t" + std::to_string(f) trips a false -Wrestrict in GCC 12 at -O2.
        const std::string name = std::string("t").append(std::to_string(f)).append(".wav");
        folder.write(name, WavBytes(PatternFrames(f, 10)));
        sheet += "FILE \"" + name + "\" WAVE\n  TRACK " + std::string(f < 9 ? "0" : "") +
                 std::to_string(f + 1) + " AUDIO\n    INDEX 01 00:00:00\n";
    }
    folder.write("disc.cue", sheet);
    ImageDisc disc(folder.path("disc.cue"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(disc.layout());
    }
    if (disc.generation() != 0) {
        state.SkipWithError("the disc changed during the benchmark");
    }
}
BENCHMARK(BM_DiscChangeCheck)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// What a scan of a 52-track image sends: a seek to each track (and one past the last), each
// track's start in ms, and the length in both formats.
void BM_ScanCommandsOn52TrackImage(benchmark::State& state) {
    DeviceOnImage rig(52, 2 * kFramesPerSecond);
    if (!rig.channel) {
        state.SkipWithError("SDL's disk driver did not open");
        return;
    }
    MciChannel& channel = *rig.channel;
    for (auto _ : state) {
        channel.send("set cd time format tmsf");
        benchmark::DoNotOptimize(channel.send("status cd length"));
        for (int t = 1; t <= 53; ++t) {
            channel.send("set cd time format tmsf");
            benchmark::DoNotOptimize(channel.send("seek cd to " + std::to_string(t) + ":00"));
            channel.send("set cd time format ms");
            benchmark::DoNotOptimize(channel.send("status cd position"));
        }
        benchmark::DoNotOptimize(channel.send("status cd length"));
        channel.send("set cd time format tmsf");
    }
}
BENCHMARK(BM_ScanCommandsOn52TrackImage)->Unit(benchmark::kMicrosecond);

void BM_PlayToFirstSamplesHanded(benchmark::State& state) {
    DeviceOnImage rig(3, 60 * kFramesPerSecond);
    if (!rig.channel) {
        state.SkipWithError("SDL's disk driver did not open");
        return;
    }
    MciChannel& channel = *rig.channel;
    SdlAudioOutput& output = *rig.output;
    channel.send("set cd time format tmsf");
    for (auto _ : state) {
        channel.send("stop cd");
        channel.send("seek cd to 2");
        const auto start = std::chrono::steady_clock::now();
        channel.send("play cd");
        while (output.framesHanded() == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    channel.send("stop cd");
}
BENCHMARK(BM_PlayToFirstSamplesHanded)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
