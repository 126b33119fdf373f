// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <stop_token>
#include <string>

namespace vantor {

// Where the planner runs a suggestion's search, which can take seconds on a long list: off the
// window's thread, so that the windows (and the media keys, the bus) keep answering, and with a
// way for the user to cancel it.
class LongWork {
public:
    virtual ~LongWork() = default;
    // Runs `work` and returns once it has ended; what it found it has left where its caller can
    // read it. `label` says what is worked out. False when the user cancelled: `work` was asked to
    // stop through its token (it should then end soon) and has ended, and what it left is not to
    // be used.
    virtual bool run(const std::string& label,
                     const std::function<void(std::stop_token)>& work) = 0;
};

}  // namespace vantor
