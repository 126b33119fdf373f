// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What reading an answer of the title service, and choosing among what it read, must keep,
// whatever the bytes: a reading within its limits, every match pointing at a medium that is there,
// titles only for the disc's own track numbers, and nothing kept that would not read again the
// same way.

#include <QByteArray>
#include <string>
#include <string_view>

#include "Property.h"
#include "lookup/DiscId.h"
#include "lookup/MusicBrainzAnswer.h"
#include "lookup/ReleaseChoice.h"

namespace vantor::fuzz {

inline void CheckMusicBrainzAnswer(std::string_view input, Broken& broken) {
    const QByteArray bytes(input.data(), static_cast<qsizetype>(input.size()));
    const Outcome<MusicBrainzAnswer> read = ReadMusicBrainzAnswer(bytes);
    if (!read) {
        FUZZ_PROPERTY(broken, read.failure() == Failure::Malformed);
        FUZZ_PROPERTY(broken, !read.reason().empty());
        return;
    }
    const MusicBrainzAnswer& answer = *read;
    FUZZ_PROPERTY(broken, answer.releases.size() <= kMostReleases);
    if (answer.kind == MusicBrainzAnswer::Kind::Stub) {
        FUZZ_PROPERTY(broken, answer.releases.size() == 1 && answer.releases[0].media.size() == 1);
    }
    for (const MusicBrainzRelease& release : answer.releases) {
        FUZZ_PROPERTY(broken, release.media.size() <= kMostMedia);
        for (const MusicBrainzMedium& medium : release.media) {
            FUZZ_PROPERTY(broken, medium.tracks.size() <= kMostTracks);
            for (const MusicBrainzTrack& track : medium.tracks) {
                FUZZ_PROPERTY(broken, !track.lengthMs || *track.lengthMs >= 0);
            }
        }
    }

    // The same bytes read the same way again: the cache keeps them as served.
    const Outcome<MusicBrainzAnswer> again = ReadMusicBrainzAnswer(bytes);
    FUZZ_PROPERTY(broken, again && again->releases.size() == answer.releases.size());

    // A six-track disc with a leading data track, as the tests' answers are for.
    const IdToc toc{1,
                    6,
                    95462,
                    {150, 15363, 32314, 46592, 63414, 80489},
                    {true, false, false, false, false, false}};
    const std::string discId = MusicBrainzDiscId(toc);
    for (const MediumMatch& match : MatchingMedia(answer, discId, toc)) {
        if (!FUZZ_PROPERTY(broken,
                           match.release < answer.releases.size() &&
                               match.medium < answer.releases[match.release].media.size())) {
            return;
        }
        const MusicBrainzRelease& release = answer.releases[match.release];
        const MusicBrainzMedium& medium = release.media[match.medium];
        const DiscText text = TitlesOf(release, medium, toc);
        for (const auto& [number, track] : text.tracks) {
            FUZZ_PROPERTY(broken, number >= toc.first && number <= toc.last);
        }
        const std::string position = MediumPosition(release, medium);
        FUZZ_PROPERTY(broken, position.empty() == (release.media.size() < 2));
    }
}

}  // namespace vantor::fuzz
