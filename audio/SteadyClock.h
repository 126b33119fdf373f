// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "audio/Clock.h"

namespace vantor {

// Real monotonic time, in milliseconds since this clock was made.
class SteadyClock : public Clock {
public:
    std::int64_t nowMs() const override;

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace vantor
