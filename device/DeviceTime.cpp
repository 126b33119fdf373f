// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vantor {

namespace {

// Converts positions between CD frames, milliseconds and track-based text, and finds the track at
// a frame. ParseTmsf() and ParseMs() both read numbers through ParseDigits(), so they refuse the
// same malformed input. They check form only, not whether the disc has such a position.
std::optional<std::int64_t> ParseDigits(std::string_view text) {
    // Needed besides from_chars, which would accept a leading minus sign.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::int64_t FramesToMs(std::int64_t frames) {
    // Whole seconds and the rest are converted apart, which keeps the products small. 100 frames
    // give 1000 + 25 * 1000 / 75 = 1333 ms; MsToFrames(1333) gives 75 + 24 = 99, so a round trip
    // can lose a frame.
    return frames / kFramesPerSecond * 1000 + frames % kFramesPerSecond * 1000 / kFramesPerSecond;
}

std::int64_t MsToFrames(std::int64_t ms) {
    return ms / 1000 * kFramesPerSecond + ms % 1000 * kFramesPerSecond / 1000;
}

std::string TmsfText(int track, std::int64_t framesIntoTrack) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:", track);
    return text + MsfText(framesIntoTrack);
}

std::optional<TmsfTarget> ParseTmsf(std::string_view text) {
    std::int64_t fields[4] = {0, 0, 0, 0};
    std::size_t count = 0;
    while (true) {
        if (count == 4) {
            return std::nullopt;
        }
        // Without a colon, npos makes substr() take all the remaining text as the last field.
        // After a trailing colon, as in "2:", the next field is empty and is refused.
        const std::size_t colon = text.find(':');
        const auto field = ParseDigits(text.substr(0, colon));
        if (!field) {
            return std::nullopt;
        }
        fields[count++] = *field;
        if (colon == std::string_view::npos) {
            break;
        }
        text.remove_prefix(colon + 1);
    }
    TmsfTarget target{fields[0], fields[1], fields[2], fields[3]};
    if (target.seconds > 59 || target.frames >= kFramesPerSecond) {
        return std::nullopt;
    }
    return target;
}

std::optional<std::int64_t> ParseMs(std::string_view text) {
    return ParseDigits(text);
}

int TrackAt(const DiscLayout& disc, std::int64_t frame) {
    // upper_bound needs ascending starts. With starts 0, 1000 and 2000, frame 1000 finds index 2,
    // hence track 2; a frame before the first start counts as track 1.
    const auto after = std::upper_bound(disc.trackStarts.begin(), disc.trackStarts.end(), frame);
    return std::max(1, static_cast<int>(after - disc.trackStarts.begin()));
}

}  // namespace vantor
