// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "common/Outcome.h"
#include "disc/CueSheet.h"
#include "disc/DiscSource.h"
#include "disc/DiscToc.h"

namespace vantor {

// A run of disc frames: either silence that no file holds (gaps) or consecutive sectors of one
// file.
struct ImageSegment {
    std::int64_t firstFrame = 0;  // disc frame, counted from the start of track 1
    std::int64_t frames = 0;
    int file = -1;                // into CueSheet::files; -1 for silence
    std::int64_t byteOffset = 0;  // where the first sector begins in the file
    int sectorBytes = 2352;       // sector stride in the file; sound is its first 2352 bytes
};

// The audio disc a sheet describes. Data tracks take no frames: the disc is its audio tracks, one
// after another in sheet order, numbered 1, 2, 3, ...; a data track and its pregap are cut out,
// and so is the pregap of an audio track that follows one (it starts at its INDEX 01).
struct ImageTimeline {
    // trackStarts is empty when the sheet has no audio track; discTrackNumbers holds the sheet's
    // number of each audio track when those are not 1, 2, 3, ...
    DiscLayout layout;
    // Contiguous, in disc order; frames before the first segment or after the last are silence.
    std::vector<ImageSegment> segments;
    // The disc the sheet was made from, data tracks included: each track at its start (above)
    // counted on the whole sheet's frames with the lead-in before them; the audio ends where the
    // last audio track does, so no gap between sessions is assumed that the files do not hold.
    DiscToc toc;
};

// Lays out `sheet`, given how many bytes of sectors each of its files holds (same order as
// sheet.files): a raw file's size, or a sound file's samples one after another, 4 bytes to a
// sample frame; either way from offset 0. Each file
// follows the previous one; a track starts at its INDEX 01 (or its INDEX 00 when it has no 01);
// PREGAP and POSTGAP add silence that no file holds; a track ends where the next track's first
// index (or its pregap) begins, or where the next audio track starts when both are audio. A file's
// last, partial sector reads as if padded with silence. Fails when an index lies past the end of
// its file or an audio track has no length: Malformed, with the line of the INDEX or TRACK.
Outcome<ImageTimeline> BuildImageTimeline(const CueSheet& sheet,
                                          const std::vector<std::int64_t>& fileBytes);

}  // namespace vantor
