// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// What the player talks to: one command text in, one reply text out. A failure is not signalled
// separately; it comes back as the device's error description, and callers look at the text.
// Called on the user-interface thread only; each call blocks until the device answers.
class CommandChannel {
public:
    virtual ~CommandChannel() = default;
    virtual std::string send(std::string_view command) = 0;
};

}  // namespace vantor
