// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace vantor {

// The tracks of a play list text, in order, read as the preparation reads them: the lenient
// reading of the last two characters of each 3-character field (a last, shorter field counts),
// rounded to a whole number. One entry at least, even for an empty text; fields past the 52nd
// have no place in the order and are left out.
std::vector<int> PlayListTracks(std::string_view text);

// Whether `text` has the form the track buttons write a play list in: 3-character fields, each a
// space or "-" then a track number of one or two digits, right-aligned ("  5- 3-12"). A stored
// line of any other form was not written by the player, and reads as no list.
bool IsPlayListText(std::string_view text);

}  // namespace vantor
