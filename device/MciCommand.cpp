// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/MciCommand.h"

#include <array>
#include <cstring>

namespace vantor {

namespace {

// Runs one command through an MciPair and turns either outcome, an answer or a failure status,
// into one text. Both calls write into the same buffer, which TextUpToFirstNul() reads without
// running past its end.
constexpr unsigned kReplyLength = 256;

std::string TextUpToFirstNul(const std::array<char, kReplyLength>& buffer) {
    const void* nul = std::memchr(buffer.data(), '\0', buffer.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer.data())
            : buffer.size();
    return std::string(buffer.data(), length);
}

}  // namespace

std::string MciCommand(MciPair& pair, std::string_view command) {
    const std::string commandText(command);  // the pair wants a NUL-terminated text
    std::array<char, kReplyLength> buffer;
    buffer.fill('\0');
    const std::uint32_t status = pair.sendString(commandText.c_str(), buffer.data(), kReplyLength);
    if (status == 0) {
        return TextUpToFirstNul(buffer);
    }
    buffer.fill('\0');
    const bool described = pair.getErrorString(status, buffer.data(), kReplyLength);
    std::string reply = described ? TextUpToFirstNul(buffer) : std::string();
    // An empty reply would look like success from a command that answers nothing, so the number
    // stands in: status 700 without a description gives "Device error 700".
    if (reply.empty()) {
        reply = "Device error " + std::to_string(status);
    }
    return reply;
}

}  // namespace vantor
