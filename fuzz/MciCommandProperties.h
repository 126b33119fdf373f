// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What any command text must keep, sent through the command channel to the stand-in device, on a
// disc in memory with a silent output paced by a hand-driven clock. Each line of the input is one
// command, except:
//   #tick MS          the clock moves on MS milliseconds (the sound plays on meanwhile)
//   #disc L1 L2 ...   another disc goes in, with tracks of those lengths in frames
//   #eject            the drive is emptied
// Whatever is sent, a reply fits the caller's 256-character buffer with its NUL, a failure is
// never an empty reply, only "no disc" begins with T or M, "no disc" is said with a disc in only
// while the drive holds a change the commands have not answered, and the drive stays on its disc.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Property.h"
#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/Drive.h"
#include "device/MciCommand.h"
#include "device/MciPair.h"
#include "device/StandInDevice.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor::fuzz {

namespace mcicommand {

// Passes calls on and remembers the last status, which the reply text alone does not show.
class StatusTap : public MciPair {
public:
    explicit StatusTap(MciPair& pair) : pair_(pair) {}
    std::uint32_t sendString(const char* command, char* buffer, unsigned length) override {
        lastStatus = pair_.sendString(command, buffer, length);
        return lastStatus;
    }
    bool getErrorString(std::uint32_t status, char* buffer, unsigned length) override {
        return pair_.getErrorString(status, buffer, length);
    }
    std::uint32_t lastStatus = 0;

private:
    MciPair& pair_;
};

inline std::vector<std::int64_t> Numbers(std::string_view text, std::size_t most) {
    std::vector<std::int64_t> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end && numbers.size() < most) {
        while (at < end && *at == ' ') {
            ++at;
        }
        std::int64_t value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at) {
            break;
        }
        numbers.push_back(value);
        at = next;
    }
    return numbers;
}

// Longer than any disc, short enough that no position in milliseconds can overflow.
inline constexpr std::int64_t kLongestTrack = 1'000'000'000;

// Whether the drive holds a change of disc, seen without disturbing the hold: mode() and problem()
// are the calls that may come between the told length and the stop that answers it.
inline bool HoldsChange(Drive& drive) {
    drive.mode();
    return drive.problem().starts_with("the disc was changed");
}

}  // namespace mcicommand

// Runs `script` on a device over a disc of three tracks.
inline void CheckMciScript(std::string_view script, Broken& broken) {
    using namespace mcicommand;
    ManualClock clock;
    const auto disc = std::make_shared<MemoryDisc>(std::vector<std::int64_t>{4500, 13500, 9000});
    CountingAudioOutput output(clock);
    StandInDevice device(disc, output);
    StatusTap tap(device);
    MciChannel channel(tap);
    bool discIn = true;
    // The drive's position never leaves the disc.
    const auto checkDrive = [&] {
        const DeviceResult<DiscLayout> inDrive = device.drive().disc();
        FUZZ_PROPERTY(broken, inDrive.ok() == discIn);
        if (inDrive.ok()) {
            const DeviceResult<std::int64_t> position = device.drive().position();
            if (FUZZ_PROPERTY(broken, position.ok())) {
                FUZZ_PROPERTY(
                    broken, position.value() >= 0 && position.value() <= inDrive.value().endFrame);
            }
        }
    };

    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);

        if (line.substr(0, 6) == "#tick ") {
            const auto ms = Numbers(line.substr(6), 1);
            clock.advance(ms.empty() ? 0 : std::clamp<std::int64_t>(ms[0], 0, 86'400'000));
        } else if (line.substr(0, 6) == "#disc ") {
            std::vector<std::int64_t> lengths = Numbers(line.substr(6), 99);
            for (std::int64_t& length : lengths) {
                length = std::clamp<std::int64_t>(length, 1, kLongestTrack);
            }
            discIn = !lengths.empty();
            disc->insert(lengths);
        } else if (line == "#eject") {
            disc->remove();
            discIn = false;
        } else {
            const std::string reply = channel.send(line);
            FUZZ_PROPERTY(broken, reply.size() <= 255);
            FUZZ_PROPERTY(broken, reply.find('\0') == std::string::npos);
            if (tap.lastStatus != 0 && FUZZ_PROPERTY(broken, !reply.empty())) {
                const bool noDisc =
                    tap.lastStatus == static_cast<std::uint32_t>(DeviceError::NoDisc);
                FUZZ_PROPERTY(broken, (reply[0] == 'T' || reply[0] == 'M') == noDisc);
                FUZZ_PROPERTY(broken, !noDisc || !discIn || HoldsChange(device.drive()));
            }
        }

        // While a change is held the drive shows no disc, and asking it for one would come
        // between the told length and its answer.
        if (!HoldsChange(device.drive())) {
            checkDrive();
        }
    }

    // Whatever came before, the window's rescan (the length, then a stop) brings the drive to the
    // disc now in it.
    device.drive().length();
    device.drive().stop();
    FUZZ_PROPERTY(broken, !HoldsChange(device.drive()));
    checkDrive();
}

}  // namespace vantor::fuzz
