// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceCommand.h"

#include <algorithm>
#include <array>

namespace vantor {

namespace {

// The words of a command text, lower case: views into one folded copy of the text, so that the
// commands sent at every monitor tick cost no allocation beyond that copy. Words past the most any
// command has are counted, not kept: they only make a command wrong.
class Words {
public:
    static constexpr std::size_t kKept = 6;

    explicit Words(std::string_view text) : folded_(text) {
        for (char& c : folded_) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        const std::string_view all = folded_;
        std::size_t at = 0;
        while (true) {
            at = all.find_first_not_of(" \t", at);
            if (at == std::string_view::npos)
                break;
            const std::size_t end = std::min(all.find_first_of(" \t", at), all.size());
            if (count_ < kKept)
                kept_[count_] = all.substr(at, end - at);
            ++count_;
            at = end;
        }
    }
    Words(const Words&) = delete;  // the views point into this object's own copy
    Words& operator=(const Words&) = delete;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Index below kKept only.
    std::string_view operator[](std::size_t index) const { return kept_[index]; }

private:
    std::string folded_;
    std::array<std::string_view, kKept> kept_{};
    std::size_t count_ = 0;
};

// The words a command's shape leaves free (its alias, a device type, a format, a target).
struct FreeWords {
    std::array<std::string_view, 2> word{};
    std::size_t count = 0;

    std::string_view operator[](std::size_t index) const { return word[index]; }
};

struct VerbName {
    std::string_view name;
    DeviceCommand::Verb verb;
};

constexpr std::array kVerbs{
    VerbName{"open", DeviceCommand::Verb::Open},
    VerbName{"close", DeviceCommand::Verb::Close},
    VerbName{"set", DeviceCommand::Verb::SetTimeFormat},
    VerbName{"status", DeviceCommand::Verb::StatusLength},
    VerbName{"seek", DeviceCommand::Verb::Seek},
    VerbName{"play", DeviceCommand::Verb::Play},
    VerbName{"pause", DeviceCommand::Verb::Pause},
    VerbName{"stop", DeviceCommand::Verb::Stop},
};

// Checks that `words`, from index 1 on, are the alias followed by `shape`, where an empty entry of
// `shape` takes any word. On success the free words are left in `free`.
std::optional<DeviceError> Match(const Words& words, std::initializer_list<std::string_view> shape,
                                 FreeWords& free) {
    std::size_t index = 1;
    for (std::string_view expected : shape) {
        if (index >= words.size()) {
            return DeviceError::MissingParameter;
        }
        if (expected.empty()) {
            free.word[free.count++] = words[index];
        } else if (words[index] != expected) {
            return DeviceError::UnknownParameter;
        }
        ++index;
    }
    if (index != words.size()) {
        return DeviceError::UnknownParameter;
    }
    return std::nullopt;
}

}  // namespace

DeviceResult<DeviceCommand> ParseDeviceCommand(std::string_view text) {
    const Words words(text);
    if (words.empty()) {
        return DeviceError::UnknownCommand;
    }
    DeviceCommand command;
    bool known = false;
    for (const VerbName& verb : kVerbs) {
        if (words[0] == verb.name) {
            command.verb = verb.verb;
            known = true;
        }
    }
    if (!known) {
        return DeviceError::UnknownCommand;
    }

    FreeWords free;
    std::optional<DeviceError> error;
    using Verb = DeviceCommand::Verb;
    switch (command.verb) {
        case Verb::Open:
            error = Match(words, {"", "alias", ""}, free);
            if (!error && free[0] != "cdaudio") {
                error = DeviceError::UnknownDeviceType;
            }
            if (!error) {
                command.alias = std::string(free[1]);
            }
            break;
        case Verb::SetTimeFormat:
            error = Match(words, {"", "time", "format", ""}, free);
            if (!error) {
                command.alias = std::string(free[0]);
                if (free[1] == "ms" || free[1] == "milliseconds") {
                    command.format = TimeFormat::Milliseconds;
                } else if (free[1] == "tmsf") {
                    command.format = TimeFormat::Tmsf;
                } else {
                    error = DeviceError::UnknownTimeFormat;
                }
            }
            break;
        case Verb::StatusLength:
            error = Match(words, {"", ""}, free);
            if (!error) {
                command.alias = std::string(free[0]);
                if (free[1] == "position") {
                    command.verb = Verb::StatusPosition;
                } else if (free[1] != "length") {
                    error = DeviceError::UnknownParameter;
                }
            }
            break;
        case Verb::Seek:
            error = Match(words, {"", "to", ""}, free);
            if (!error) {
                command.alias = std::string(free[0]);
                command.target = std::string(free[1]);
            }
            break;
        case Verb::StatusPosition:
        case Verb::Close:
        case Verb::Play:
        case Verb::Pause:
        case Verb::Stop:
            error = Match(words, {""}, free);
            if (!error) {
                command.alias = std::string(free[0]);
            }
            break;
    }
    if (error) {
        return *error;
    }
    return command;
}

}  // namespace vantor
