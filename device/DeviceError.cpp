// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceError.h"

#include "disc/PrintableText.h"

namespace vantor {

// Turns device errors into the texts callers read, and status numbers back into errors.
// DeviceReplyText() picks the text: NoDisc goes through NoDiscText(), which appends a cleaned-up
// reason when there is one, and other errors get their fixed text from DeviceErrorText().
std::string_view DeviceErrorText(DeviceError error) {
    switch (error) {
        case DeviceError::UnknownCommand:
            return "Unknown command";
        case DeviceError::MissingParameter:
            return "A required parameter is missing";
        case DeviceError::UnknownParameter:
            return "Unexpected parameter in the command";
        case DeviceError::UnknownDeviceType:
            return "Only the cdaudio device type is available";
        case DeviceError::AliasInUse:
            return "Alias already in use";
        case DeviceError::AliasNotOpen:
            return "No device is open under that alias";
        case DeviceError::UnknownTimeFormat:
            return "Unsupported time format";
        case DeviceError::NoDisc:
            return "There is no readable audio disc in the drive";
        case DeviceError::NoSuchTrack:
            return "No such track on this disc";
        case DeviceError::BadPosition:
            return "Invalid position value";
        case DeviceError::PastEnd:
            return "Position lies beyond the end of the disc";
    }
    return "Unknown device error";
}

std::string NoDiscText(std::string_view reason) {
    constexpr std::size_t kLongestReply = 255;
    std::string text(DeviceErrorText(DeviceError::NoDisc));
    if (reason.empty())
        return text;
    std::string why = PrintableText(reason);
    // Only the reason needs this: the fixed text and the ": " joining it hold neither character.
    for (char& c : why) {
        if (c == ',')
            c = ';';
        else if (c == '"')
            c = '\'';
    }
    text += ": " + why;
    // Cut after joining, so the 46 bytes in front count too and a long reason keeps at most 209.
    // With its NUL the reply then just fits the 256-character buffer of MciCommand().
    return std::string(CutToBytes(text, kLongestReply));
}

std::string DeviceReplyText(DeviceError error, std::string_view noDisc) {
    if (error == DeviceError::NoDisc)
        return NoDiscText(noDisc);
    return std::string(DeviceErrorText(error));
}

// The range test relies on the enumerators running without a gap from 257 to 267: 264 gives
// NoDisc, 0 and 268 give nullopt. An error added after PastEnd would be refused here until the
// upper bound follows.
std::optional<DeviceError> DeviceErrorFromStatus(std::uint32_t status) {
    if (status < static_cast<std::uint32_t>(DeviceError::UnknownCommand) ||
        status > static_cast<std::uint32_t>(DeviceError::PastEnd)) {
        return std::nullopt;
    }
    return static_cast<DeviceError>(status);
}

}  // namespace vantor
