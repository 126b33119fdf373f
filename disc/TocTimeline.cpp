// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/TocTimeline.h"

#include <cstddef>
#include <utility>

namespace vantor {

namespace {

// Where an audio track followed by the data track `data` ends.
std::int64_t EndBeforeData(const CdioToc& toc, const CdioTrack& data, std::int64_t start,
                           bool image) {
    // A recorded pregap counts only when it lies after the audio track's own start; otherwise the
    // track runs up to the data track's start.
    if (image) {
        return data.pregap && *data.pregap > start ? *data.pregap : data.start;
    }
    // A data track at sector 200000 puts the end of the audio at 188600.
    const std::int64_t beforeGap = data.start - kSessionGap;
    if (toc.lastSession) {
        // The gap is taken off only when a session boundary separates the two tracks; within one
        // session the audio runs right up to the data.
        const bool laterSession = *toc.lastSession > start && data.start >= *toc.lastSession;
        return laterSession && beforeGap > start ? beforeGap : data.start;
    }
    return beforeGap > start ? beforeGap : data.start;
}

}  // namespace

TocReading AudioTimelineOf(const CdioToc& toc, bool image) {
    TocReading reading;
    TocTimeline timeline;
    std::vector<int> numbers;
    bool renumbered = false;
    for (std::size_t i = 0; i < toc.tracks.size(); ++i) {
        const CdioTrack& track = toc.tracks[i];
        if (!track.audio) {
            continue;
        }
        std::int64_t end = toc.leadout;
        if (i + 1 < toc.tracks.size()) {
            const CdioTrack& next = toc.tracks[i + 1];
            end = next.audio ? next.start : EndBeforeData(toc, next, track.start, image);
        }
        if (end <= track.start) {
            // The segments gathered so far are dropped: the caller gets no timeline, and dataOnly
            // stays false.
            return reading;  // a table of contents out of order: nothing to trust
        }
        // endFrame is the running total, so segments join without holes. With data at sector 0,
        // audio at 5000 and the lead-out at 9000, the one segment is {0, 5000, 4000}.
        const std::int64_t first = timeline.layout.endFrame;
        timeline.segments.push_back({first, track.start, end - track.start});
        timeline.layout.trackStarts.push_back(first);
        timeline.layout.endFrame = first + (end - track.start);
        numbers.push_back(track.number);
        // After the push, the size is this track's position counted from 1; an audio track
        // numbered 2 behind a data track is at position 1, so the numbers are kept.
        renumbered = renumbered || track.number != static_cast<int>(numbers.size());
    }
    if (timeline.segments.empty()) {
        reading.dataOnly = !toc.tracks.empty();
        return reading;
    }
    if (renumbered) {
        timeline.layout.discTrackNumbers = std::move(numbers);
    }
    reading.timeline = std::move(timeline);
    return reading;
}

}  // namespace vantor
