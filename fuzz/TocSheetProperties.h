// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the TOC reader and the layout built from what it read must keep, whatever the text. The
// files a TOC names hold the bytes given by "// SIZE <bytes>" comments, in the order the files
// are first named (the reader skips comments); a file without one holds 7096 bytes.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Property.h"
#include "disc/TocLayout.h"
#include "disc/TocSheet.h"

namespace vantor::fuzz {

namespace tocsheet {

inline constexpr std::int64_t kLargestFile = std::int64_t{1} << 40;
inline constexpr std::int64_t kUnsizedFile = 7096;

inline std::vector<std::int64_t> FileBytes(const TocSheet& sheet, std::string_view text) {
    std::vector<std::int64_t> sizes;
    constexpr std::string_view kTag = "// SIZE ";
    for (std::size_t at = text.find(kTag); at != std::string_view::npos;
         at = text.find(kTag, at + 1)) {
        const std::string_view rest = text.substr(at + kTag.size());
        std::int64_t value = 0;
        std::from_chars(rest.data(), rest.data() + rest.size(), value);
        sizes.push_back(std::clamp<std::int64_t>(value, 0, kLargestFile));
    }
    sizes.resize(sheet.files.size(), kUnsizedFile);
    return sizes;
}

// A reason names the line it is on, one of the text's (or the one after its last line end).
inline bool OnALine(const std::string& reason, std::string_view text) {
    if (reason.rfind("line ", 0) != 0) {
        return false;
    }
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int line = 0;
    const auto [end, error] =
        std::from_chars(reason.data() + 5, reason.data() + reason.size(), line);
    return error == std::errc() && *end == ':' && line >= 1 && line <= lines;
}

// Every track has pieces, each of the kind its track may hold, naming a file the TOC lists.
inline void CheckSheet(const TocSheet& sheet, Broken& broken) {
    FUZZ_PROPERTY(broken, !sheet.tracks.empty());
    FUZZ_PROPERTY(broken, sheet.firstTrack >= 1 && sheet.firstTrack <= 99);
    for (const TocTrack& track : sheet.tracks) {
        FUZZ_PROPERTY(broken, !track.pieces.empty());
        FUZZ_PROPERTY(broken, track.indexes.size() == track.indexLines.size());
        FUZZ_PROPERTY(broken, std::all_of(track.indexes.begin(), track.indexes.end(),
                                          [](std::int64_t i) { return i > 0; }));
        FUZZ_PROPERTY(broken, !(track.startAfter && track.startAt));
        FUZZ_PROPERTY(broken, !track.startAfter || *track.startAfter <= track.pieces.size());
        bool samples = false;
        bool bytes = false;
        for (const TocPiece& piece : track.pieces) {
            const bool file =
                piece.kind == TocPieceKind::File || piece.kind == TocPieceKind::DataFile;
            if (file) {
                FUZZ_PROPERTY(broken, piece.file >= 0 && static_cast<std::size_t>(piece.file) <
                                                             sheet.files.size());
            } else {
                FUZZ_PROPERTY(broken, piece.length && piece.length->count > 0);
            }
            FUZZ_PROPERTY(broken, piece.offset >= 0);
            const bool isSamples =
                piece.kind == TocPieceKind::File || piece.kind == TocPieceKind::Silence;
            samples = samples || isSamples;
            bytes = bytes || !isSamples;
        }
        FUZZ_PROPERTY(broken, track.audio() ? !(samples && bytes) : !samples);
    }
}

// The table runs block after block from 0, each track's start inside it; the segments tile the
// audio disc, each within the data of its file; the layout is the audio tracks, in order.
inline void CheckImage(const TocSheet& sheet, const std::vector<std::int64_t>& fileBytes,
                       const TocImage& image, Broken& broken) {
    if (!FUZZ_PROPERTY(broken, image.table.size() == sheet.tracks.size())) {
        return;
    }
    std::int64_t block = 0;
    std::int64_t audioBlocks = 0;
    std::size_t audioTracks = 0;
    for (std::size_t t = 0; t < image.table.size(); ++t) {
        const TocTrackRow& row = image.table[t];
        FUZZ_PROPERTY(broken, row.pregap >= 0 && row.start - row.pregap == block);
        FUZZ_PROPERTY(broken, row.start < row.end);
        for (const std::int64_t index : row.indexes) {
            FUZZ_PROPERTY(broken, index > row.start && index < row.end);
        }
        if (row.mode == TocTrackMode::Audio) {
            ++audioTracks;
            const bool afterAudio = t > 0 && image.table[t - 1].mode == TocTrackMode::Audio;
            audioBlocks += row.end - (afterAudio ? row.start - row.pregap : row.start);
        }
        block = row.end;
    }

    const DiscLayout& layout = image.layout;
    FUZZ_PROPERTY(broken, layout.endFrame == audioBlocks);
    if (!FUZZ_PROPERTY(broken, layout.trackStarts.size() == audioTracks)) {
        return;
    }
    if (!layout.trackStarts.empty()) {
        FUZZ_PROPERTY(broken, layout.trackStarts.front() == 0);
        FUZZ_PROPERTY(broken,
                      std::adjacent_find(layout.trackStarts.begin(), layout.trackStarts.end(),
                                         [](std::int64_t a, std::int64_t b) { return a >= b; }) ==
                          layout.trackStarts.end());
        FUZZ_PROPERTY(broken, layout.endFrame > layout.trackStarts.back());
    }

    std::int64_t next = 0;
    for (const SampleSegment& segment : image.segments) {
        FUZZ_PROPERTY(broken, segment.samples > 0);
        FUZZ_PROPERTY(broken, segment.firstSample == next);
        next = segment.firstSample + segment.samples;
        if (segment.file >= 0) {
            if (!FUZZ_PROPERTY(broken, static_cast<std::size_t>(segment.file) < fileBytes.size())) {
                return;
            }
            FUZZ_PROPERTY(broken, segment.byteOffset >= 0);
            FUZZ_PROPERTY(broken, segment.byteOffset + segment.samples * 4 <=
                                      fileBytes[static_cast<std::size_t>(segment.file)]);
        }
    }
    FUZZ_PROPERTY(broken, next == layout.endFrame * kSamplesPerFrame);
}

}  // namespace tocsheet

// Reads `text` as a TOC and lays it out on the files its SIZE comments describe.
inline void CheckTocSheet(std::string_view text, Broken& broken) {
    using namespace tocsheet;
    const auto sheet = ParseTocSheet(text);
    if (!sheet) {
        // A UTF-16 text's lines are counted in its bytes, which the check cannot follow.
        if (text.substr(0, 2) != "\xFF\xFE" && text.substr(0, 2) != "\xFE\xFF") {
            FUZZ_PROPERTY(broken, OnALine(sheet.reason(), text));
        }
        return;
    }
    CheckSheet(*sheet, broken);
    const std::vector<std::int64_t> fileBytes = FileBytes(*sheet, text);
    const auto image = BuildTocImage(*sheet, fileBytes);
    if (!image) {
        FUZZ_PROPERTY(broken, image.reason().rfind("line ", 0) == 0);
        return;
    }
    CheckImage(*sheet, fileBytes, *image, broken);
}

}  // namespace vantor::fuzz
