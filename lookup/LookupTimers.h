// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace vantor {

// Time for the lookup's rules (one request a second, back-off, time-outs), handed in so that
// tests move it by hand. Calls come from one thread, the one whose event loop runs the timers.
class LookupTimers {
public:
    using Time = std::chrono::steady_clock::time_point;

    virtual ~LookupTimers() = default;
    virtual Time now() const = 0;
    // Calls `due` once, `delay` from now (never within start()), unless cancelled first.
    virtual int start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
    // Unknown or fired ids are ignored.
    virtual void cancel(int id) = 0;
};

// Timers of the calling thread's Qt event loop and the steady clock.
std::unique_ptr<LookupTimers> QtLookupTimers();

}  // namespace vantor
