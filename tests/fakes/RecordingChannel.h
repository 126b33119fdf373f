// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/CommandChannel.h"

namespace vantor {

// Forwards every command to another channel and logs it with its reply, so tests can check which
// commands were sent, in which order, and what came back.
class RecordingChannel : public CommandChannel {
public:
    struct Exchange {
        std::string command;
        std::string reply;
    };

    explicit RecordingChannel(CommandChannel& inner) : inner_(inner) {}

    std::string send(std::string_view command) override {
        std::string reply = inner_.send(command);
        log_.push_back({std::string(command), reply});
        return reply;
    }

    const std::vector<Exchange>& log() const { return log_; }
    std::vector<std::string> commands() const {
        std::vector<std::string> result;
        for (const Exchange& exchange : log_) result.push_back(exchange.command);
        return result;
    }
    void clear() { log_.clear(); }

private:
    CommandChannel& inner_;
    std::vector<Exchange> log_;
};

}  // namespace vantor
