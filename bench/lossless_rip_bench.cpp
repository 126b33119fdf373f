// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of lossless rips beside a BIN: CPU per second of sound while playing a FLAC image and the
// same disc as a BIN, and the cost of a seek (one frame read at a new place) in a 70-minute FLAC.
// Sound goes through SDL's disk driver into /dev/null, which paces it in real time like a sound
// card.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "bench/PlayingCost.h"
#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

// `frames` frames of something like music, as FLAC packs it: two tones that wander, and a little
// noise in the low bits.
std::vector<std::byte> MusicLike(std::int64_t firstFrame, std::int64_t frames) {
    std::vector<std::byte> bytes(static_cast<std::size_t>(frames) * kBytesPerFrame);
    std::uint32_t noise = static_cast<std::uint32_t>(firstFrame) * 2654435761u + 1;
    for (std::size_t i = 0; i < bytes.size() / 4; ++i) {
        const double t =
            static_cast<double>(firstFrame * 588 + static_cast<std::int64_t>(i)) / 44100;
        const double tone = 9000 * std::sin(2 * M_PI * (220 + 30 * std::sin(t / 7)) * t) +
                            5000 * std::sin(2 * M_PI * 330.5 * t + std::sin(t));
        for (int channel = 0; channel < 2; ++channel) {
            noise = noise * 1664525u + 1013904223u;
            const auto sample = static_cast<std::uint16_t>(
                static_cast<std::int16_t>(tone * (channel != 0 ? 0.8 : 1.0)) +
                static_cast<int>(noise >> 29));
            bytes[4 * i + 2 * static_cast<std::size_t>(channel)] = std::byte(sample & 0xFF);
            bytes[4 * i + 2 * static_cast<std::size_t>(channel) + 1] = std::byte(sample >> 8);
        }
    }
    return bytes;
}

// One disc, `minutes` long in 10 tracks, as "disc.bin" with "bin.cue" and as "disc.flac" with
// "flac.cue".
struct TwoRips {
    explicit TwoRips(int minutes, bool withBin) {
        const std::int64_t frames = std::int64_t{minutes} * 60 * kFramesPerSecond;
        constexpr std::int64_t kChunk = 60 * kFramesPerSecond;
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = discfiles::kFlac;
        SNDFILE* flac = sf_open(folder.path("disc.flac").c_str(), SFM_WRITE, &info);
        std::vector<std::byte> bin;
        for (std::int64_t at = 0; at < frames; at += kChunk) {
            const auto bytes = MusicLike(at, std::min(kChunk, frames - at));
            std::vector<short> samples(bytes.size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<short>(
                    static_cast<std::uint16_t>(static_cast<unsigned>(bytes[2 * i]) |
                                               static_cast<unsigned>(bytes[2 * i + 1]) << 8));
            }
            sf_writef_short(flac, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
            if (withBin)
                bin.insert(bin.end(), bytes.begin(), bytes.end());
        }
        sf_close(flac);
        std::string tracks;
        for (int t = 0; t < 10; ++t) {
            tracks += "  TRACK " + std::string(t < 9 ? "0" : "") + std::to_string(t + 1) +
                      " AUDIO\n    INDEX 01 " + MsfText(frames / 10 * t) + "\n";
        }
        folder.write("flac.cue", "FILE \"disc.flac\" WAVE\n" + tracks);
        if (withBin) {
            folder.write("disc.bin", bin);
            folder.write("bin.cue", "FILE \"disc.bin\" BINARY\n" + tracks);
        }
    }
    TempFolder folder;
};

const TwoRips& SeventyMinuteFlac() {
    static const TwoRips kRips(70, false);
    return kRips;
}

void BM_PlayingCpuPerSecondOfSound(benchmark::State& state) {
    static TwoRips rips(3, true);
    const bool flac = state.range(0) == 1;
    state.SetLabel(flac ? "flac" : "bin");
    state.counters["cpu_seconds_per_second"] = PlayingCpuPerSecond(
        state, std::make_shared<ImageDisc>(rips.folder.path(flac ? "flac.cue" : "bin.cue")));
}
BENCHMARK(BM_PlayingCpuPerSecondOfSound)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// One frame read at a place far from the last read: libsndfile seeks in the FLAC (to the sample)
// and decodes from the block that holds it.
void BM_SeekIn70MinuteFlac(benchmark::State& state) {
    const TwoRips& rips = SeventyMinuteFlac();
    ImageDisc disc(rips.folder.path("flac.cue"));
    const std::int64_t end = disc.layout()->endFrame;
    std::vector<std::byte> frame(kBytesPerFrame);
    std::uint64_t place = 12345;
    for (auto _ : state) {
        place = place * 6364136223846793005u + 1442695040888963407u;
        const auto at = static_cast<std::int64_t>((place >> 33) % static_cast<std::uint64_t>(end));
        if (!disc.read(at, 1, frame.data())) {
            state.SkipWithError("the read failed");
            return;
        }
    }
    state.counters["flac_megabytes"] =
        static_cast<double>(std::filesystem::file_size(rips.folder.path("disc.flac"))) / 1e6;
}
BENCHMARK(BM_SeekIn70MinuteFlac)->Unit(benchmark::kMicrosecond);

// The same frames read one after another, for comparison: no seek.
void BM_NextFrameIn70MinuteFlac(benchmark::State& state) {
    const TwoRips& rips = SeventyMinuteFlac();
    ImageDisc disc(rips.folder.path("flac.cue"));
    const std::int64_t end = disc.layout()->endFrame;
    std::vector<std::byte> frame(kBytesPerFrame);
    std::int64_t at = 0;
    for (auto _ : state) {
        disc.read(at, 1, frame.data());
        at = (at + 1) % end;
    }
}
BENCHMARK(BM_NextFrameIn70MinuteFlac)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
