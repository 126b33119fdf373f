// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscText.h"
#include "lookup/DiscId.h"
#include "lookup/MusicBrainzAnswer.h"

namespace vantor {

// One medium of the answer that is the disc.
struct MediumMatch {
    std::size_t release = 0;  // into MusicBrainzAnswer::releases
    std::size_t medium = 0;   // into its media
    bool operator==(const MediumMatch&) const = default;
};

// A fuzzy match's tracks may each be this many sectors (3 s) longer or shorter than the disc's.
inline constexpr std::int64_t kLengthTolerance = 225;

// The media of `answer` that are the disc, best first: those whose discs hold `discId`; where
// none does (a fuzzy answer), those with as many tracks as `toc`, each within kLengthTolerance
// of its length. At most one medium per release, the first that fits. In the default order: a
// format with "CD" in it, then status Official, then the earliest date (none last), then the
// release ID.
std::vector<MediumMatch> MatchingMedia(const MusicBrainzAnswer& answer, const std::string& discId,
                                       const IdToc& toc);

// The disc's titles from the medium, by the disc's own track numbers: the medium's tracks are
// the disc's first..last when it has as many, else its audio tracks in order. The album is the
// release's title and artist.
DiscText TitlesOf(const MusicBrainzRelease& release, const MusicBrainzMedium& medium,
                  const IdToc& toc);

// "2 of 3" for a release of several media; empty for one.
std::string MediumPosition(const MusicBrainzRelease& release, const MusicBrainzMedium& medium);

}  // namespace vantor
