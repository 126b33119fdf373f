// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "disc/CdioDrive.h"
#include "disc/DiscSource.h"

namespace vantor {

// Between an enhanced disc's audio session and its data track lie a lead-out, a lead-in and a
// pregap (6750 + 4500 + 150 sectors).
inline constexpr std::int64_t kSessionGap = 11400;

// The sectors one audio track plays: frames [firstFrame, firstFrame + frames) of the audio disc
// are sectors [start, start + frames) of the drive.
struct TocSegment {
    std::int64_t firstFrame = 0;
    std::int64_t start = 0;
    std::int64_t frames = 0;

    bool operator==(const TocSegment&) const = default;
};

struct TocTimeline {
    DiscLayout layout;
    std::vector<TocSegment> segments;  // one per audio track, in order
};

struct TocReading {
    std::optional<TocTimeline> timeline;  // nullopt: no audio disc
    bool dataOnly = false;                // tracks, but none of them audio
};

// The audio disc a table of contents describes: its audio tracks only, numbered 1, 2, 3, ... in
// disc order, each running to the next track's start; the data tracks are cut out and take no
// frames, and discTrackNumbers keeps each audio track's own number. An audio track followed by a
// data track ends where the data track's pregap begins, when the image says; on a drive, before
// the gap between sessions when the data track lies in a later one (or, when the drive cannot
// tell sessions, when that gap fits). `image`: the table comes from an image's file, whose
// frames are all there to read.
TocReading AudioTimelineOf(const CdioToc& toc, bool image);

}  // namespace vantor
