// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The two ways the player reads a number from a text (a device reply, a caption).

// The whole text must be one decimal number ("120", "-3", "0.25", "1e3"), spaces around it
// allowed. Empty or non-numeric text gives no value: the step that needed it is skipped.
std::optional<double> StrictNumber(std::string_view text);

// Leading spaces skipped, then the longest numeric prefix; 0 when there is none.
// "  12abc" gives 12, "- 3" gives 0, "abc" gives 0. A prefix too large for a double ("1e999")
// gives infinity, one too small ("1e-999") gives 0.
double LenientNumber(std::string_view text);

// A number as the player writes it: no leading zeros, no separators, a minus sign where negative,
// whole numbers without a decimal point ("12", "-3", "0.5").
std::string NumberText(double value);

}  // namespace vantor
