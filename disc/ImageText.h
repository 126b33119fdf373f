// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "disc/CueSheet.h"
#include "disc/DiscText.h"
#include "disc/SoundFile.h"

namespace vantor {

// The titles and performers of an image, by the sheet's track numbers. The sheet's own TITLE and
// PERFORMER come first; where it gives none, the sound files' tags fill in: a file in which one
// track alone starts (a rip of one file per track) names that track by its title and artist, the
// album tag of any file names the disc, and the artist of a file holding several tracks is the
// disc's performer. `fileTags` is by CueSheet::files index, with empty tags for a raw file.
DiscText ImageTextOf(const CueSheet& sheet, const std::vector<SoundTags>& fileTags);

}  // namespace vantor
