// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "disc/DiscSource.h"
#include "disc/MsfText.h"

namespace vantor {

// How an alias writes and reads positions.
enum class TimeFormat { Milliseconds, Tmsf };

// Milliseconds from frame 0, rounded down.
std::int64_t FramesToMs(std::int64_t frames);
// The frame holding millisecond `ms` (rounded down); exact for any non-negative `ms`.
std::int64_t MsToFrames(std::int64_t ms);

// "tt:mm:ss:ff": `track` and the time since that track's start.
std::string TmsfText(int track, std::int64_t framesIntoTrack);

// A tmsf seek target, "t[:m[:s[:f]]]" with absent fields 0.
struct TmsfTarget {
    std::int64_t track = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t frames = 0;
};

// Reads a tmsf target: one to four fields of decimal digits, seconds at most 59 and frames at
// most 74. Nullopt on anything else (empty fields, signs, overflow).
std::optional<TmsfTarget> ParseTmsf(std::string_view text);
// Reads a millisecond target: decimal digits only, no overflow.
std::optional<std::int64_t> ParseMs(std::string_view text);

// The 1-based track holding `frame` (the last track starting at or before it).
int TrackAt(const DiscLayout& disc, std::int64_t frame);

}  // namespace vantor
