// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"

namespace vantor {

// A CUE sheet as written: the files it names and its tracks with their indexes. Times are in
// frames (75 per second) from the start of the file they refer to. Every item keeps its line
// (1-based) so that a problem found later can name it.

// The type a FILE line gives. BINARY and MOTOROLA are raw sectors (little- and big-endian
// samples); WAVE, AIFF and FLAC are sound files, which ripping programs label loosely (a FLAC file
// as WAVE, say), so the reader goes by what the file holds; MP3 is named only to be refused.
enum class CueFileType { Binary, Motorola, Wave, Aiff, Flac, Mp3 };

// A file of samples rather than of raw sectors.
inline bool IsSoundFile(CueFileType type) {
    return type != CueFileType::Binary && type != CueFileType::Motorola;
}

struct CueFile {
    std::string name;  // as written in the sheet (relative to the sheet's folder unless absolute)
    CueFileType type = CueFileType::Binary;
    int line = 0;
};

struct CueIndex {
    int number = 0;          // 0 (start of the pregap) or 1 (start of the track) and up
    int file = 0;            // into CueSheet::files: the FILE in force at this INDEX line
    std::int64_t frame = 0;  // position in that file
    int line = 0;
};

struct CueTrack {
    int number = 0;  // as written: the track's number on the disc
    int line = 0;
    std::string type;          // AUDIO, CDG, MODE1/2352, ...
    bool audio = true;         // AUDIO and CDG carry sound; MODE1, MODE2 and CDI tracks do not
    int sectorBytes = 2352;    // bytes a sector of this track takes in a BINARY or MOTOROLA file
    std::int64_t pregap = 0;   // frames of silence before the track that no file holds
    std::int64_t postgap = 0;  // frames of silence after the track that no file holds
    std::vector<CueIndex> indexes;
    std::string title;
    std::string performer;

    // Where the track starts: its INDEX 01, or its INDEX 00 when it has no INDEX 01 (every
    // parsed track has one of the two).
    const CueIndex& start() const;
};

struct CueSheet {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;  // numbered n, n + 1, n + 2, ... in order (n is 1 as a rule)
    std::string title;
    std::string performer;
};

// Reads the text of a CUE sheet as ripping programs and people write them. Keywords are matched
// without regard to case; a byte-order mark and LF, CR LF or CR line ends are accepted; REM,
// CDTEXTFILE, FLAGS, SONGWRITER, ISRC and CATALOG lines are skipped, and so, with a warning, is a
// line of any keyword we do not know. TITLE and PERFORMER take the rest of the line: a quoted value
// runs to the last quote on the line (quotes inside stay), an unquoted one or one whose quote is
// not closed to the end of the line. A FILE's name is everything before its type word, quoted or
// not. Numbers and times may have one digit per field. TITLE and PERFORMER come in UTF-8: a sheet
// that is not UTF-8 throughout is read as Latin-1 (file names stay the bytes written).
//
// Refused, with the line: a TRACK before any FILE, a TRACK or INDEX without its number or time, a
// track without an INDEX 01 or 00, a time out of range (seconds 60 or more, frames 75 or more),
// tracks not numbered one after another, indexes not in increasing order or going back in their
// file, INDEX, PREGAP or POSTGAP outside a track or in the wrong place, an unknown file or track
// type. A text with no FILE and no TRACK at all is not a CUE sheet. Each is Malformed, with the
// line it is on (0 for the sheet as a whole), and is the first problem found.
//
// A valid sheet's notes are the lines it skipped (a keyword we do not know), each with its line
// and what it said.
Outcome<CueSheet> ParseCueSheet(std::string_view text);

}  // namespace vantor
