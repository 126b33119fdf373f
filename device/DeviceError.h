// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vantor {

// Why the stand-in device refused a command. Each value is also the status the device returns
// (non-zero, and inside a signed 16-bit number); the texts are in DeviceErrorText() alone.
enum class DeviceError : std::uint32_t {
    UnknownCommand = 257,
    MissingParameter,
    UnknownParameter,
    UnknownDeviceType,
    AliasInUse,
    AliasNotOpen,
    UnknownTimeFormat,
    NoDisc,
    NoSuchTrack,
    BadPosition,
    PastEnd,
};

// The reply text for `error`: never empty, no commas or double quotes. Only NoDisc's text begins
// with "T" or "M", so the player's no-disc test sees exactly that case.
std::string_view DeviceErrorText(DeviceError error);

// NoDiscText() joined with why there is no disc (DiscSource::problem()), when it says: as the
// drive's answer, a reply like any other, so printable, without commas or double quotes (a line
// of the play list store may be keyed by it), and at most 255 characters.
std::string NoDiscText(std::string_view reason);

// The text the device replies with for `error`: DeviceErrorText(), except for NoDisc, which says
// why there is no disc (NoDiscText(noDisc), `noDisc` being the reason the disc layers gave). The
// one place where the problems of the layers below become the device's replies.
std::string DeviceReplyText(DeviceError error, std::string_view noDisc);

// The error a device status stands for, or nullopt when the status is not one of ours.
std::optional<DeviceError> DeviceErrorFromStatus(std::uint32_t status);

// A value or the reason there is none.
template <class T>
class DeviceResult {
public:
    // Implicit, so that a command returns its value or its error as it is.
    DeviceResult(T value) : content_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    DeviceResult(DeviceError error) : content_(error) {}   // NOLINT(google-explicit-constructor)

    bool ok() const { return std::holds_alternative<T>(content_); }
    const T& value() const { return std::get<T>(content_); }
    T& value() { return std::get<T>(content_); }
    DeviceError error() const { return std::get<DeviceError>(content_); }

private:
    std::variant<T, DeviceError> content_;
};

}  // namespace vantor
