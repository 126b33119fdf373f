#include "disc/DiscToc.h"

#include "disc/CdioDrive.h"
#include "disc/TocTimeline.h"

namespace vantor {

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

}  // namespace vantor
