// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vantor {

// Monotonic time in milliseconds. The drive reads time only through this, so tests advance it by
// hand and never sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

}  // namespace vantor
