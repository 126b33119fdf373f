// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/StandInDevice.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantor {

namespace {

// Answers device command strings from a table of open aliases and one drive. sendString() passes
// the text to perform(), which parses it, looks up the alias, then changes the table, works the
// drive or hands over to status() or seek(). Those two convert between frames and the alias's time
// format. Results stay typed until sendString() turns them into reply text or an error number,
// which getErrorString() maps back to a description. An alias holds only its time format, so every
// alias shares the drive's position and playing state.
void WriteText(std::string_view text, char* buffer, unsigned length) {
    if (buffer == nullptr || length == 0) {
        return;
    }
    // A length of 1 leaves room for the terminator alone; a length of 0 would wrap around here, so
    // it is turned away above.
    const std::size_t count = std::min<std::size_t>(text.size(), length - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

}  // namespace

StandInDevice::StandInDevice(std::shared_ptr<DiscSource> disc, AudioOutput& output)
    : drive_(std::move(disc), output) {}

std::uint32_t StandInDevice::sendString(const char* command, char* buffer, unsigned length) {
    // A string_view must not be built from a null pointer, so null is parsed as an empty command.
    const DeviceResult<std::string> result = perform(command ? command : "");
    if (!result.ok()) {
        return static_cast<std::uint32_t>(result.error());
    }
    // An empty reply still writes the terminator, clearing old text; a failed command leaves the
    // buffer untouched.
    WriteText(result.value(), buffer, length);
    return 0;
}

bool StandInDevice::getErrorString(std::uint32_t status, char* buffer, unsigned length) {
    const auto error = DeviceErrorFromStatus(status);
    if (!error) {
        return false;
    }
    // The drive's problem is asked for now, not kept from the failed command.
    WriteText(DeviceReplyText(*error, drive_.problem()), buffer, length);
    return true;
}

DeviceResult<std::string> StandInDevice::perform(std::string_view text) {
    const DeviceResult<DeviceCommand> parsed = ParseDeviceCommand(text);
    if (!parsed.ok()) {
        return parsed.error();
    }
    const DeviceCommand& command = parsed.value();
    using Verb = DeviceCommand::Verb;

    // Looked up before the verb is examined: open needs the alias absent, all other verbs need it
    // present.
    const auto alias = aliases_.find(command.alias);
    if (command.verb == Verb::Open) {
        if (alias != aliases_.end()) {
            return DeviceError::AliasInUse;
        }
        aliases_.emplace(command.alias, TimeFormat::Tmsf);
        return std::string();
    }
    if (alias == aliases_.end()) {
        return DeviceError::AliasNotOpen;
    }

    std::optional<DeviceError> error;
    switch (command.verb) {
        case Verb::Open:
            break;
        case Verb::Close:
            aliases_.erase(alias);
            break;
        case Verb::SetTimeFormat:
            alias->second = command.format;
            break;
        case Verb::StatusLength:
        case Verb::StatusPosition:
            return status(command, alias->second);
        case Verb::Seek:
            return seek(command, alias->second);
        case Verb::Play:
            error = drive_.play();
            break;
        case Verb::Pause:
            drive_.pause();
            break;
        case Verb::Stop:
            drive_.stop();
            break;
    }
    if (error) {
        return *error;
    }
    return std::string();
}

DeviceResult<std::string> StandInDevice::status(const DeviceCommand& command, TimeFormat format) {
    if (command.verb == DeviceCommand::Verb::StatusLength) {
        const DeviceResult<std::int64_t> end = drive_.length();
        if (!end.ok()) {
            return end.error();
        }
        return format == TimeFormat::Milliseconds ? std::to_string(FramesToMs(end.value()))
                                                  : MsfText(end.value());
    }
    const DeviceResult<DiscLayout> disc = drive_.disc();
    if (!disc.ok()) {
        return disc.error();
    }
    const DeviceResult<std::int64_t> position = drive_.position();
    if (!position.ok()) {
        return position.error();
    }
    const std::int64_t frame = position.value();
    if (format == TimeFormat::Milliseconds) {
        return std::to_string(FramesToMs(frame));
    }
    const int track = TrackAt(disc.value(), frame);  // 1 or more
    // With tracks starting at 0 and 15000, frame 15150 is in track 2, 150 frames in, giving
    // "02:00:02:00".
    return TmsfText(track, frame - disc.value().trackStarts[static_cast<std::size_t>(track - 1)]);
}

DeviceResult<std::string> StandInDevice::seek(const DeviceCommand& command, TimeFormat format) {
    // Read before the target, so without a disc even a malformed target gets the disc's error.
    const DeviceResult<DiscLayout> disc = drive_.disc();
    if (!disc.ok()) {
        return disc.error();
    }
    const DiscLayout& layout = disc.value();
    std::int64_t frame = 0;
    if (format == TimeFormat::Milliseconds) {
        const auto ms = ParseMs(command.target);
        if (!ms) {
            return DeviceError::BadPosition;
        }
        frame = MsToFrames(*ms);
    } else {
        const auto target = ParseTmsf(command.target);
        if (!target) {
            return DeviceError::BadPosition;
        }
        // Keeps the index track - 1 inside trackStarts.
        if (target->track < 1 || target->track > layout.trackCount()) {
            return DeviceError::NoSuchTrack;
        }
        // Minutes beyond the disc's length are past the end; bounding them first avoids overflow.
        constexpr std::int64_t kFramesPerMinute = 60 * kFramesPerSecond;
        // The division rounds down, so one extra minute is let through: an end of 270000 frames
        // gives 60, 61 passes on to the drive's own check and 62 is refused here.
        if (target->minutes > layout.endFrame / kFramesPerMinute + 1) {
            return DeviceError::PastEnd;
        }
        // For 2:01:10:05 with track 2 starting at 15000: 15000 + 4500 + 750 + 5 = 20255.
        frame = layout.trackStarts[static_cast<std::size_t>(target->track - 1)] +
                target->minutes * kFramesPerMinute + target->seconds * kFramesPerSecond +
                target->frames;
    }
    if (const auto error = drive_.seek(frame)) {
        return *error;
    }
    return std::string();
}

}  // namespace vantor
