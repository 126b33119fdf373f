// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// A title or performer as the player shows it, whatever gave it (a sheet, CD-Text, a sound
// file's tags, a lookup): well-formed UTF-8 (a stray byte becomes U+FFFD), without C0 or C1
// controls (a tab or line end becomes a space, so words stay apart) and without the direction
// embeddings, overrides and isolates that would turn the text around it. A title reaches a
// terminal through playerctl and a tooltip beside other text, so neither can be steered by it.
std::string CleanTitle(std::string_view text);

}  // namespace vantor
