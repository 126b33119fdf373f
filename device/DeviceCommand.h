// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/DeviceError.h"
#include "device/DeviceTime.h"

namespace vantor {

// One command of the device's vocabulary, read from its text.
struct DeviceCommand {
    enum class Verb {
        Open,            // open cdaudio alias <alias>
        Close,           // close <alias>
        SetTimeFormat,   // set <alias> time format ms|milliseconds|tmsf
        StatusLength,    // status <alias> length
        StatusPosition,  // status <alias> position
        Seek,            // seek <alias> to <target>
        Play,            // play <alias>
        Pause,           // pause <alias>
        Stop,            // stop <alias>
    };

    Verb verb = Verb::Open;
    std::string alias;                     // lower case
    TimeFormat format = TimeFormat::Tmsf;  // SetTimeFormat only
    std::string target;                    // Seek only, read later in the alias's format
};

// Words are separated by any number of spaces or tabs and compared without regard to case;
// aliases are folded to lower case. An empty or unknown first word is UnknownCommand; a missing
// word MissingParameter; a wrong or extra word UnknownParameter (UnknownDeviceType for a device
// other than cdaudio, UnknownTimeFormat for a format other than ms or tmsf).
DeviceResult<DeviceCommand> ParseDeviceCommand(std::string_view text);

}  // namespace vantor
