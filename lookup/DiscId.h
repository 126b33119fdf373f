// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscToc.h"

namespace vantor {

// The table of contents a disc ID is made of: a disc's tracks up to its last audio track, the
// lead-out where the audio ends. Data tracks before or between audio tracks stay (their numbers
// are the disc's); those after the last audio track are left out.
struct IdToc {
    int first = 1;
    int last = 0;
    std::int64_t leadout = 0;           // sectors, lead-in included
    std::vector<std::int64_t> offsets;  // of tracks first..last
    std::vector<bool> data;             // whether track first + i is a data track

    int trackCount() const { return static_cast<int>(offsets.size()); }
    // Sectors of track first + i: to the next track or to the lead-out.
    std::int64_t length(int i) const;
    bool operator==(const IdToc&) const = default;
};

// Nullopt for a disc with no audio track, or a table no disc could have (tracks out of order,
// numbers past 99).
std::optional<IdToc> IdTocOf(const DiscToc& toc);

// The MusicBrainz disc ID: SHA-1 over "%02X" first and last, "%08X" lead-out and 99 offsets
// (0 where there is no track), in base64 with '.', '_', '-' for '+', '/', '='. 28 characters.
std::string MusicBrainzDiscId(const IdToc& toc);

// The toc parameter of a lookup: "first+last+leadout+offset1+...", decimal.
std::string MusicBrainzTocParameter(const IdToc& toc);

// Whether `text` is a disc ID as MusicBrainzDiscId gives it (safe in a URL and a file name).
bool IsDiscId(const std::string& text);

// Whether `text` is a UUID (8-4-4-4-12 hexadecimal digits), the only release IDs used in a URL
// or a file name.
bool IsUuid(const std::string& text);

}  // namespace vantor
