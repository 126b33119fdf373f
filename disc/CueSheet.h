#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// A CUE sheet as written: the files it names and its tracks with their indexes. Times are in
// frames (75 per second) from the start of the file they refer to. Every item keeps its line
// (1-based) so that a problem found later can name it.

enum class CueFileType { Binary, Motorola, Wave };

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
    int number = 0;
    int line = 0;
    std::string type;          // AUDIO, CDG, MODE1/2352, ...
    bool audio = true;         // AUDIO and CDG carry sound; MODE1, MODE2 and CDI tracks do not
    int sectorBytes = 2352;    // bytes a sector of this track takes in a BINARY or MOTOROLA file
    std::int64_t pregap = 0;   // frames of silence before the track that no file holds
    std::int64_t postgap = 0;  // frames of silence after the track that no file holds
    std::vector<CueIndex> indexes;
    std::string title;
    std::string performer;
    std::string songwriter;
    std::string isrc;

    // The track's INDEX 01 (every parsed track has one).
    const CueIndex& start() const;
};

struct CueSheet {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;  // numbered 1, 2, 3, ... in order
    std::string title;
    std::string performer;
    std::string songwriter;
    std::string catalog;
};

struct CueSheetError {
    int line = 0;  // 0 when the problem is the sheet as a whole
    std::string message;
};

struct CueSheetParse {
    std::optional<CueSheet> sheet;  // set when the text is a valid sheet
    CueSheetError error;            // otherwise, the first problem found
};

// Reads the text of a CUE sheet. Keywords are matched without regard to case; REM and CDTEXTFILE
// lines are skipped; a byte-order mark and CR LF line ends are accepted. Rejected: an unknown
// keyword, a malformed line or time, tracks not numbered 1, 2, 3, ..., indexes out of order or
// going back in a file, an INDEX, PREGAP or POSTGAP outside a track, a track without INDEX 01, a
// file type other than BINARY, MOTOROLA or WAVE, and a sheet without tracks.
CueSheetParse ParseCueSheet(std::string_view text);

}  // namespace vantor
