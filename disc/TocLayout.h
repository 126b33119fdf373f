// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "disc/DiscSource.h"
#include "disc/DiscText.h"
#include "disc/TocSheet.h"

namespace vantor {

inline constexpr std::int64_t kSamplesPerFrame = 588;  // stereo sample frames in a disc frame

// A run of the audio disc's sample frames (4 bytes each: left then right, 16 bits): either
// silence (file -1) or consecutive samples of one file.
struct SampleSegment {
    std::int64_t firstSample = 0;  // sample frame of the audio disc, from the start of track 1
    std::int64_t samples = 0;
    int file = -1;  // into TocSheet::files; -1 for silence
    // Where the first sample begins in the file: a raw file's byte, or 4 times the sample frame
    // of a WAVE file's samples (as a sound file gives them, little-endian).
    std::int64_t byteOffset = 0;
    // Whether each 16-bit sample as read lies big-endian, to be swapped into little-endian: raw
    // samples unless SWAP, a WAVE file's only with SWAP.
    bool bigEndian = false;

    bool operator==(const SampleSegment&) const = default;
};

// One track as cdrdao's show-toc lists it: positions are blocks of the whole disc, data tracks
// included, track 1 at 0.
struct TocTrackRow {
    TocTrackMode mode = TocTrackMode::Audio;
    std::int64_t pregap = 0;            // blocks before the track's start that belong to it
    std::int64_t start = 0;             // index 1
    std::vector<std::int64_t> indexes;  // index 2, 3, ...
    std::int64_t end = 0;               // the block after its last
    bool copy = false;
    bool preEmphasis = false;
    bool fourChannel = false;
    std::string isrc;

    bool operator==(const TocTrackRow&) const = default;
};

// What a TOC image plays: the audio disc (data tracks and their pregaps cut out, as for a CUE
// sheet: the pregap of an audio track that follows a data track is cut too), its samples, and
// its texts.
struct TocImage {
    std::vector<TocTrackRow> table;  // every track of the TOC, in order
    // trackStarts is empty when the TOC has no audio track; discTrackNumbers holds each audio
    // track's number on the disc (FIRST_TRACK_NO on, data tracks counted) unless 1, 2, 3, ...
    DiscLayout layout;
    // Contiguous from sample 0 to layout.endFrame * kSamplesPerFrame, in disc order; the ends of
    // tracks that fill no whole block and SILENCE, ZERO and PREGAP are silence segments.
    std::vector<SampleSegment> segments;
    // CD_TEXT's titles and performers, by the tracks' numbers on the disc.
    DiscText text;
};

// Lays out `sheet` as cdrdao does, given the bytes of samples each of its files holds (same
// order as sheet.files): a raw file's size, a WAVE file's sample frames times 4. A track is its
// pieces one after another, in sample frames (a byte count in an audio track's DATAFILE or ZERO
// takes the whole samples in it), padded with silence to a whole block; an audio track's
// samples are laid out in order, a data track's bytes in blocks of its mode. Refused, with the
// line: a piece that reaches past the end of its file, starts at or past it, or comes to no
// samples; a #offset into a WAVE file (its samples are read from its header on); a START at or
// after the track's end; an INDEX at or after it.
Outcome<TocImage> BuildTocImage(const TocSheet& sheet, const std::vector<std::int64_t>& fileBytes);

}  // namespace vantor
