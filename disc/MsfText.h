// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

// "mm:ss:ff" for a count of frames (75 per second), as CUE sheets and the drive's lengths write
// times. Minutes take more digits past 99.
std::string MsfText(std::int64_t frames);

}  // namespace vantor
