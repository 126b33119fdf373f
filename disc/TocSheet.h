// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"

namespace vantor {

// A cdrdao TOC file as written: the files it names and its tracks with the pieces each is made
// of. Nothing here knows how long a file is; BuildTocImage (TocLayout.h) lays the pieces out once
// the files' sizes are known. Every item keeps its line (1-based) so that a problem found later
// can name it.

enum class TocDiscType { CdDa, CdRom, CdRomXa };

enum class TocTrackMode {
    Audio,
    Mode1,
    Mode1Raw,
    Mode2,
    Mode2Raw,
    Mode2Form1,
    Mode2Form2,
    Mode2FormMix
};

// The bytes one block of a track takes in its files: 2352 for audio (588 sample frames of 4
// bytes), less for the data modes that leave out sync and error correction, 96 more with
// sub-channel data.
int TocBlockBytes(TocTrackMode mode, bool subChannel);

// The mode's name as a TOC writes it ("AUDIO", "MODE2_FORM1").
const char* TocModeName(TocTrackMode mode);

// An amount as written: a time (mm:ss:ff, in blocks of the track) or a plain number, which is
// sample frames in FILE and SILENCE and bytes in DATAFILE and ZERO.
struct TocAmount {
    std::int64_t count = 0;
    bool blocks = false;  // written as mm:ss:ff

    bool operator==(const TocAmount&) const = default;
};

enum class TocPieceKind {
    File,      // FILE or AUDIOFILE: samples of an audio file
    DataFile,  // DATAFILE: bytes of a file, as they are
    Silence,   // SILENCE, and PREGAP in an audio track
    Zero,      // ZERO, and PREGAP in a data track
};

struct TocPiece {
    TocPieceKind kind = TocPieceKind::Silence;
    int file = -1;            // into TocSheet::files, for File and DataFile
    bool swap = false;        // SWAP: the file's samples lie in the other byte order
    std::int64_t offset = 0;  // #bytes: where the file's samples begin
    TocAmount start;          // File only: the first sample frame taken (after `offset`)
    // How much: required for Silence and Zero; for a file, none or 0 is to the end of it.
    std::optional<TocAmount> length;
    int line = 0;

    bool operator==(const TocPiece&) const = default;
};

struct TocTrack {
    int line = 0;
    TocTrackMode mode = TocTrackMode::Audio;
    bool subChannel = false;  // RW or RW_RAW: the blocks carry sub-channel data too
    bool copy = false;        // COPY: copying permitted
    bool preEmphasis = false;
    bool fourChannel = false;
    std::string isrc;  // 12 characters, or empty
    // The first language's CD_TEXT of the track, UTF-8.
    std::string title;
    std::string performer;
    std::vector<TocPiece> pieces;  // a PREGAP is the first piece, followed by a START
    // START: the pregap ends after the first `startAfter` pieces, or at `startAt` when the START
    // gives a time; neither when the track has no pregap.
    std::optional<std::size_t> startAfter;
    std::optional<std::int64_t> startAt;  // blocks from the track's first block
    int startLine = 0;
    // INDEX times, in blocks from the track's start (after the pregap), as written: index 2, 3, ...
    std::vector<std::int64_t> indexes;
    std::vector<int> indexLines;

    bool audio() const { return mode == TocTrackMode::Audio; }
};

struct TocFile {
    std::string name;   // as written (relative to the TOC's folder unless absolute)
    bool wave = false;  // the name ends in ".wav", in any case: a WAVE file, not raw samples
    int line = 0;       // where it is first named
};

struct TocSheet {
    TocDiscType type = TocDiscType::CdDa;
    std::string catalog;         // 13 digits, or empty
    int firstTrack = 1;          // FIRST_TRACK_NO: the disc's number of the first track
    std::vector<TocFile> files;  // each name once, in the order first named
    std::vector<TocTrack> tracks;
    // The first language's CD_TEXT of the disc, UTF-8.
    std::string title;
    std::string performer;
};

// Reads the text of a TOC file as cdrdao 1.2.4 does: keywords in capitals, free layout (lines
// matter only for the line numbers said), // comments, strings in double quotes with \" and
// octal \ooo escapes. CD_TEXT texts are Latin-1 unless the language's SIZE_INFO says ASCII; a
// language written in another character code (MS-JIS, Korean, Mandarin) is left out, with a
// note. The first language is the lowest-numbered LANGUAGE block in the TOC.
//
// Refused, with the line, where cdrdao refuses: an unknown keyword or a statement out of place,
// a time out of range (seconds 60 or more, frames 75 or more), an ISRC or CATALOG of the wrong
// form, FILE or SILENCE in a data track, FILE and DATAFILE mixed in one audio track, a SILENCE,
// ZERO or PREGAP of no length, a second START, an INDEX at the track's start. Refused as
// unsupported: FIFO and the file "-" (standard input: no pipe is read), END, and sub-channel
// data in an audio track. What cdrdao only warns of (short tracks) is read.
Outcome<TocSheet> ParseTocSheet(std::string_view text);

}  // namespace vantor
