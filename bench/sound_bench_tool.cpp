// SPDX-License-Identifier: GPL-3.0-or-later
// What bench/sound_bench.sh needs beside the program: a pattern image every player can read, and
// a check of what a sound server's monitor recorded of it.
//   sound_bench_tool image FOLDER SECONDS   writes FOLDER/pattern.wav and FOLDER/pattern.cue
//   sound_bench_tool check RECORDING        RECORDING: raw s16le stereo; says which samples of
//                                           the pattern were heard, and whether in order from
//                                           its first frame (exit status 0) or not (1)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fakes/DiscImageFiles.h"

namespace vantor {
namespace {

int WriteImage(const std::string& folder, int seconds) {
    const auto samples = discfiles::PatternFrames(1, std::int64_t{seconds} * kFramesPerSecond);
    const auto wav = discfiles::WavBytes(samples);
    std::ofstream(folder + "/pattern.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(folder + "/pattern.cue")
        << "FILE \"pattern.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    return 0;
}

// The place in the pattern of each sample heard (frame * 588 + index), silence left out. The
// frame number is kept mod 65536 in the pattern, which 14 minutes do not reach.
int Check(const std::string& recording) {
    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::int64_t first = -1;
    std::int64_t expected = -1;
    std::int64_t inOrder = 0;
    std::int64_t breaks = 0;
    std::int64_t silentBefore = 0;
    std::int64_t foreign = 0;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        const auto u = [&](std::size_t k) { return static_cast<unsigned char>(raw[i + k]); };
        const int left = u(0) | (u(1) << 8);
        const int right = u(2) | (u(3) << 8);
        if (left == 0 && right == 0) {
            if (first < 0)
                ++silentBefore;
            continue;
        }
        const int index = right - 1025;
        if (index < 0 || index >= 588) {
            ++foreign;
            continue;
        }
        const std::int64_t place = std::int64_t{left} * 588 + index;
        if (first < 0) {
            first = place;
        } else if (place != expected) {
            ++breaks;
        }
        ++inOrder;
        expected = place + 1;
    }
    std::printf(
        "first_sample_heard %lld\nsamples_heard %lld\nbreaks %lld\nforeign_samples %lld\n"
        "silence_before_s %.3f\n",
        static_cast<long long>(first), static_cast<long long>(inOrder),
        static_cast<long long>(breaks), static_cast<long long>(foreign),
        static_cast<double>(silentBefore) / 44100.0);
    // A monitor that starts with the sink (the sink idle before) misses the sink's first
    // milliseconds: a first sample within the first frame is the server's offset.
    return first >= 0 && first < 588 && breaks == 0 && foreign == 0 ? 0 : 1;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "image" && argc == 4)
        return vantor::WriteImage(argv[2], std::atoi(argv[3]));
    if (what == "check" && argc == 3)
        return vantor::Check(argv[2]);
    std::fprintf(stderr, "usage: %s image FOLDER SECONDS | check RECORDING\n", argv[0]);
    return 2;
}
