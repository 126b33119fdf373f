// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/MsfText.h"

#include <cstdio>

#include "disc/DiscSource.h"

namespace vantor {

std::string MsfText(std::int64_t frames) {
    char text[48];
    // At 75 frames a second, 10000 frames give 10000 / 4500 = 2 minutes, 133 % 60 = 13 seconds and
    // 25 frames left: "02:13:25".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld",
                  static_cast<long long>(frames / (60 * kFramesPerSecond)),
                  static_cast<long long>(frames / kFramesPerSecond % 60),
                  static_cast<long long>(frames % kFramesPerSecond));
    return text;
}

}  // namespace vantor
