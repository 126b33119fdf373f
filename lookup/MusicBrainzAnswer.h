// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"

namespace vantor {

// What a MusicBrainz disc ID lookup (ws/2, JSON, inc=recordings+artist-credits) answers, as far
// as titles need it. Texts are UTF-8 as served, untrusted: shown only as plain text.

struct MusicBrainzTrack {
    std::string title;
    std::string artist;  // the track's credit, else its recording's; empty without one
    std::optional<std::int64_t> lengthMs;
};

struct MusicBrainzMedium {
    int position = 0;  // 1-based within its release; 0 when not given
    std::string format;
    std::vector<std::string> discIds;
    std::vector<MusicBrainzTrack> tracks;  // in order
};

struct MusicBrainzRelease {
    std::string id;  // as served: not checked to be a UUID here
    std::string title;
    std::string artist;
    std::string date;  // "YYYY", "YYYY-MM" or "YYYY-MM-DD"; empty when unknown
    std::string country;
    std::string status;  // "Official", "Promotion", ...
    bool frontCover = false;
    std::vector<MusicBrainzMedium> media;
};

struct MusicBrainzAnswer {
    // Disc: the ID is known, with the releases it is on. Stub: a CD stub (one release, no id,
    // one medium). Releases: the releases the service matched to the table of contents.
    enum class Kind { Disc, Stub, Releases };
    Kind kind = Kind::Disc;
    std::vector<MusicBrainzRelease> releases;
};

// Most releases, media and tracks read from one answer; the rest is left out (with a note).
inline constexpr std::size_t kMostReleases = 100;
inline constexpr std::size_t kMostMedia = 100;
inline constexpr std::size_t kMostTracks = 99;

// Reads an answer's JSON. Malformed when it is not JSON, or an object of none of the three
// shapes; fields of a wrong type read as missing, entries of a wrong type are skipped.
Outcome<MusicBrainzAnswer> ReadMusicBrainzAnswer(const QByteArray& json);

}  // namespace vantor
