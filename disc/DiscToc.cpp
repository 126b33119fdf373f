// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/DiscToc.h"

#include "disc/CdioDrive.h"
#include "disc/TocLayout.h"
#include "disc/TocTimeline.h"

namespace vantor {

// Both overloads build the same kind of table, one from what libcdio gave and one from a TOC
// image's rows. The first takes its audio end from the timeline AudioTimelineOf works out, the
// second finds it while going through the rows. Each sector is shifted by kLeadInSectors, so a
// track starting at 0 is stored as 150.
std::optional<DiscToc> DiscTocOf(const CdioToc& toc, bool image) {
    const TocReading reading = AudioTimelineOf(toc, image);
    if (!reading.timeline || toc.tracks.empty()) {
        return std::nullopt;
    }
    DiscToc disc;
    disc.first = toc.tracks.front().number;
    disc.last = toc.tracks.back().number;
    disc.leadout = toc.leadout + kLeadInSectors;
    for (const CdioTrack& track : toc.tracks) {
        disc.offsets.push_back(track.start + kLeadInSectors);
        disc.data.push_back(!track.audio);
    }
    const TocSegment& lastAudio = reading.timeline->segments.back();
    disc.audioEnd = lastAudio.start + lastAudio.frames + kLeadInSectors;
    return disc;
}

std::optional<DiscToc> DiscTocOf(const std::vector<TocTrackRow>& table, int firstTrack) {
    DiscToc disc;
    disc.first = firstTrack;
    disc.last = firstTrack + static_cast<int>(table.size()) - 1;
    bool audio = false;
    for (const TocTrackRow& row : table) {
        disc.offsets.push_back(row.start + kLeadInSectors);
        disc.data.push_back(row.mode != TocTrackMode::Audio);
        if (row.mode == TocTrackMode::Audio) {
            audio = true;
            disc.audioEnd = row.end + kLeadInSectors;
        }
        // Each row overwrites this, so the last row's end stands, while audioEnd moves only on
        // audio rows. An audio row ending at 1000 and then a data row ending at 1500 give 1150 and
        // 1650.
        disc.leadout = row.end + kLeadInSectors;
    }
    if (!audio) {
        return std::nullopt;
    }
    return disc;
}

}  // namespace vantor
