// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/SteadyClock.h"

namespace vantor {

std::int64_t SteadyClock::nowMs() const {
    // The cast cuts off the fraction: 1999.9 ms after origin_ gives 1999. Setting the system's
    // time has no effect.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 origin_)
        .count();
}

}  // namespace vantor
