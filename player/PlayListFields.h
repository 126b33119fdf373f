#pragma once

#include <string_view>
#include <vector>

namespace vantor {

// The tracks of a play list text, in order, read as the preparation reads them: the lenient
// reading of the last two characters of each 3-character field (a last, shorter field counts),
// rounded to a whole number. One entry at least, even for an empty text; fields past the 52nd
// have no place in the order and are left out.
std::vector<int> PlayListTracks(std::string_view text);

}  // namespace vantor
