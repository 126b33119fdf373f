// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/ReleaseChoice.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace vantor {

namespace {

// Picks the media of a MusicBrainz answer that are the disc and turns a picked one into titles.
// MatchingMedia looks for the disc ID first, falls back to comparing track lengths, then sorts
// what it found; its indices lead to the release and medium that TitlesOf and MediumPosition take.
// Lengths in ms become sectors at 75 a second: 200000 ms gives 15000, which fits a disc track of
// 14775 to 15225 sectors.
bool LengthsFit(const MusicBrainzMedium& medium, const IdToc& toc) {
    if (static_cast<int>(medium.tracks.size()) != toc.trackCount()) {
        return false;
    }
    for (int i = 0; i < toc.trackCount(); ++i) {
        const std::optional<std::int64_t> ms = medium.tracks[static_cast<std::size_t>(i)].lengthMs;
        // A track without a length rules the medium out, as nothing then shows that it fits.
        if (!ms || std::llabs(*ms * 75 / 1000 - toc.length(i)) > kLengthTolerance) {
            return false;
        }
    }
    return true;
}

bool HoldsId(const MusicBrainzMedium& medium, const std::string& discId) {
    return std::find(medium.discIds.begin(), medium.discIds.end(), discId) != medium.discIds.end();
}

}  // namespace

std::vector<MediumMatch> MatchingMedia(const MusicBrainzAnswer& answer, const std::string& discId,
                                       const IdToc& toc) {
    std::vector<MediumMatch> matches;
    // The second pass runs only when no release holds the ID, so a match by lengths never stands
    // beside one by ID.
    for (const bool byId : {true, false}) {
        for (std::size_t r = 0; r < answer.releases.size(); ++r) {
            const auto& media = answer.releases[r].media;
            for (std::size_t m = 0; m < media.size(); ++m) {
                if (byId ? HoldsId(media[m], discId) : LengthsFit(media[m], toc)) {
                    matches.push_back({r, m});
                    break;
                }
            }
        }
        if (!matches.empty()) {
            break;
        }
    }
    auto key = [&](const MediumMatch& match) {
        const MusicBrainzRelease& release = answer.releases[match.release];
        const bool cd = release.media[match.medium].format.find("CD") != std::string::npos;
        // Tuples compare field by field and false sorts before true, hence the negated tests. An
        // empty date would sort before "1999" as text, so emptiness is compared first. The index
        // settles equal IDs.
        return std::make_tuple(!cd, release.status != "Official", release.date.empty(),
                               release.date, release.id, match.release);
    };
    std::stable_sort(matches.begin(), matches.end(),
                     [&](const MediumMatch& a, const MediumMatch& b) { return key(a) < key(b); });
    return matches;
}

DiscText TitlesOf(const MusicBrainzRelease& release, const MusicBrainzMedium& medium,
                  const IdToc& toc) {
    std::vector<int> numbers;
    const bool all = static_cast<int>(medium.tracks.size()) == toc.trackCount();
    for (int i = 0; i < toc.trackCount(); ++i) {
        if (all || !toc.data[static_cast<std::size_t>(i)]) {
            // With first 1, twelve tracks of which the last is data, and a medium of eleven, the
            // numbers are 1 to 11; were the first the data track, they would be 2 to 12.
            numbers.push_back(toc.first + i);
        }
    }
    DiscText text;
    text.album = {release.title, release.artist};
    for (std::size_t i = 0; i < medium.tracks.size() && i < numbers.size(); ++i) {
        const MusicBrainzTrack& track = medium.tracks[i];
        TrackText entry{track.title, track.artist};
        // A track with neither title nor artist gets no entry in the map.
        if (entry != TrackText{}) {
            text.tracks[numbers[i]] = std::move(entry);
        }
    }
    return text;
}

std::string MediumPosition(const MusicBrainzRelease& release, const MusicBrainzMedium& medium) {
    if (release.media.size() < 2) {
        return {};
    }
    // Compares addresses, so `medium` must be an element of release.media itself; an equal copy is
    // not found.
    const auto at = std::find_if(release.media.begin(), release.media.end(),
                                 [&](const MusicBrainzMedium& m) { return &m == &medium; });
    const int position =
        medium.position > 0 ? medium.position : static_cast<int>(at - release.media.begin()) + 1;
    return std::to_string(position) + " of " + std::to_string(release.media.size());
}

}  // namespace vantor
