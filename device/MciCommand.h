// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/CommandChannel.h"
#include "device/MciPair.h"

namespace vantor {

// Sends `command` through `pair` and returns the reply text: the device's answer (empty when the
// command answers nothing) or, when the status is not 0, the description of that status.
//   1. A 256-character buffer is filled with NULs.
//   2. The command is sent with that buffer and the length 256.
//   3. On a non-zero status the buffer is filled with NULs again and the status is described into
//      it with the same length, so no partial answer survives.
//   4. The reply is the buffer up to its first NUL, or all 256 characters when there is none.
// Every non-zero status is a failure, including one that does not fit a signed 16-bit number (the
// full 32-bit status is described; narrowing it could turn an error such as 0x10000 into 0, a
// success). A failure never gives an empty reply: when the pair knows no description for the
// status, or writes an empty one, the reply is "Device error " followed by the status in decimal.
std::string MciCommand(MciPair& pair, std::string_view command);

// The player's channel to the device: each send() is one MciCommand() on the pair.
class MciChannel : public CommandChannel {
public:
    explicit MciChannel(MciPair& pair) : pair_(pair) {}
    std::string send(std::string_view command) override { return MciCommand(pair_, command); }

private:
    MciPair& pair_;
};

}  // namespace vantor
