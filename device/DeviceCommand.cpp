#include "device/DeviceCommand.h"

#include <array>
#include <vector>

namespace vantor {

namespace {

std::vector<std::string> LowerCaseWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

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
std::optional<DeviceError> Match(const std::vector<std::string>& words,
                                 std::initializer_list<std::string_view> shape,
                                 std::vector<std::string>& free) {
    std::size_t index = 1;
    for (std::string_view expected : shape) {
        if (index >= words.size()) {
            return DeviceError::MissingParameter;
        }
        if (expected.empty()) {
            free.push_back(words[index]);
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
    const std::vector<std::string> words = LowerCaseWords(text);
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

    std::vector<std::string> free;
    std::optional<DeviceError> error;
    using Verb = DeviceCommand::Verb;
    switch (command.verb) {
        case Verb::Open:
            error = Match(words, {"", "alias", ""}, free);
            if (!error && free[0] != "cdaudio") {
                error = DeviceError::UnknownDeviceType;
            }
            if (!error) {
                command.alias = free[1];
            }
            break;
        case Verb::SetTimeFormat:
            error = Match(words, {"", "time", "format", ""}, free);
            if (!error) {
                command.alias = free[0];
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
                command.alias = free[0];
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
                command.alias = free[0];
                command.target = free[1];
            }
            break;
        case Verb::StatusPosition:
        case Verb::Close:
        case Verb::Play:
        case Verb::Pause:
        case Verb::Stop:
            error = Match(words, {""}, free);
            if (!error) {
                command.alias = free[0];
            }
            break;
    }
    if (error) {
        return *error;
    }
    return command;
}

}  // namespace vantor
