// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

// The samples of discfiles::PatternFrames tell their own place: the left channel the frame, the
// right 1025 plus the sample's index in it (588 a frame). Read back from a recording (raw s16le
// stereo), they say what of the disc was heard, in what order.
inline constexpr std::int64_t kPatternSamplesPerFrame = 588;

// A stretch of consecutive places heard: [first, end), in samples from the disc's start.
struct PlaceRun {
    std::int64_t first;
    std::int64_t end;
    std::int64_t at;  // the recording's sample where it begins
};

// The places of the samples recorded in `raw`, silence left out, cut into runs of consecutive
// places.
inline std::vector<PlaceRun> RunsHeard(const std::vector<char>& raw) {
    std::vector<PlaceRun> runs;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
        const auto u = [&](std::size_t k) { return static_cast<unsigned char>(raw[i + k]); };
        const int left = u(0) | (u(1) << 8);
        const int right = u(2) | (u(3) << 8);
        if (left == 0 && right == 0)
            continue;
        const std::int64_t place = std::int64_t{left} * kPatternSamplesPerFrame + (right - 1025);
        if (runs.empty() || place != runs.back().end)
            runs.push_back({place, place + 1, static_cast<std::int64_t>(i / 4)});
        else
            ++runs.back().end;
    }
    return runs;
}

// `runs` of one recording with those that follow each other within `gap` samples of the
// recording's time joined into one, as a recorder's own hiccups under load cut them (a few
// samples missed or doubled): what is left apart is sound that stopped and went on.
inline std::vector<PlaceRun> Joined(const std::vector<PlaceRun>& runs, std::int64_t gap) {
    std::vector<PlaceRun> joined;
    for (const PlaceRun& run : runs) {
        if (!joined.empty()) {
            PlaceRun& last = joined.back();
            const std::int64_t lastEndAt = last.at + (last.end - last.first);
            if (run.at - lastEndAt < gap && run.first > last.first) {
                last.end = run.end;
                continue;
            }
        }
        joined.push_back(run);
    }
    return joined;
}

}  // namespace vantor
