// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vantor {

struct CdioToc;
struct TocTrackRow;

// Sectors before track 1 on every disc: a drive's TOC counts its offsets from the start of this
// lead-in, as a disc ID does.
inline constexpr std::int64_t kLeadInSectors = 150;

// The table of contents as the disc holds it, data tracks included: what a disc ID is made of.
// Sector numbers count from the start of the lead-in (a disc's first track is at 150 or later).
struct DiscToc {
    int first = 1;  // the disc's first and last track numbers
    int last = 0;
    std::int64_t leadout = 0;
    // The INDEX 01 of track first + i, in disc order.
    std::vector<std::int64_t> offsets;
    // Whether track first + i is a data track.
    std::vector<bool> data;
    // The sector after the last audio track: the lead-out of the audio session, which on an
    // enhanced disc (data tracks after the audio) lies before the data tracks; else `leadout`.
    std::int64_t audioEnd = 0;

    int trackCount() const { return static_cast<int>(offsets.size()); }
    bool operator==(const DiscToc&) const = default;
};

// The table of contents of a drive or of an image libcdio opened (`image`): the tracks as given,
// with the audio session ending where the player's audio disc ends (AudioTimelineOf): on a drive,
// 11,400 sectors before a data track in a later session. Nullopt without an audio track.
std::optional<DiscToc> DiscTocOf(const CdioToc& toc, bool image);

// The table of contents of a TOC image, from its track table (BuildTocImage's, whose blocks count
// from track 1) and the number of its first track: the audio session ends with its last audio
// track. Nullopt without an audio track.
std::optional<DiscToc> DiscTocOf(const std::vector<TocTrackRow>& table, int firstTrack);

}  // namespace vantor
