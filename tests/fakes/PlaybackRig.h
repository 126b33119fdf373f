// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/StandInPlayer.h"

namespace vantor {

// A StandInPlayer whose tracks last whole seconds, so that every track start is a whole number of
// ms, with a look at the drive itself and a hand-driven monitor tick.
struct PlaybackRig : StandInPlayer {
    explicit PlaybackRig(std::vector<std::int64_t> trackSeconds,
                         std::vector<std::string> storeLines = {})
        : StandInPlayer(Frames(trackSeconds)), seconds(std::move(trackSeconds)) {
        memoryStore.lines = std::move(storeLines);
    }

    static std::vector<std::int64_t> Frames(const std::vector<std::int64_t>& trackSeconds) {
        std::vector<std::int64_t> frames;
        frames.reserve(trackSeconds.size());
        for (std::int64_t s : trackSeconds) frames.push_back(s * kFramesPerSecond);
        return frames;
    }

    // Start of `track` (1-based) in ms from the start of the disc; one past the last track gives
    // the disc's end.
    std::int64_t startMs(int track) const {
        return std::accumulate(seconds.begin(), seconds.begin() + (track - 1), std::int64_t{0}) *
               1000;
    }

    // The drive's position in ms, read from the drive itself rather than through the player.
    std::int64_t positionMs() {
        const auto frame = device.drive().position();
        return frame.ok() ? frame.value() * 1000 / kFramesPerSecond : -1;
    }
    bool playing() { return device.drive().mode() == Drive::Mode::Playing; }

    // `ms` of playing time pass, then the monitor ticks.
    void tick(std::int64_t ms = 500) {
        clock.advance(ms);
        vantor.Timer1Tick();
    }

    void click(std::initializer_list<int> buttons) {
        for (int button : buttons) vantor.Command1Click(button);
    }

    VantorForm& form() { return vantor.form(); }
    PlayerState& state() { return vantor.state(); }

    std::vector<std::int64_t> seconds;
};

// Everything the window draws and the handlers keep, as one text, so two rigs can be compared.
inline std::string FormAndState(PlaybackRig& rig) {
    const VantorForm& form = rig.form();
    const PlayerState& state = rig.state();
    std::ostringstream out;
    const auto control = [&out](const char* name, const Control& c) {
        out << name << "='" << c.caption << "'" << (c.visible ? "" : " hidden") << "\n";
    };
    control("Label1", form.Label1);
    control("Label2", form.Label2);
    control("Label3", form.Label3);
    control("Label4", form.Label4.control());
    control("Label6", form.Label6);
    control("Label7", form.Label7);
    control("Label8", form.Label8);
    control("Label9", form.Label9);
    control("Label10", form.Label10);
    control("Label12", form.Label12.control());
    control("Command2", form.Command2);
    control("Command3", form.Command3);
    control("Command4", form.Command4);
    for (int i = 1; i <= kMaxTracks; ++i) {
        if (form.Command1[static_cast<std::size_t>(i)].visible)
            control(("Command1_" + std::to_string(i)).c_str(),
                    form.Command1[static_cast<std::size_t>(i)]);
    }
    out << "default=" << form.defaultButton << " cover=" << form.Picture2Left
        << " cdpause=" << form.cdpauseCaption << "\n";
    out << "CurrentEntry=" << state.CurrentEntry << " PlayState=" << state.PlayState
        << " HoldFlag=" << state.HoldFlag << " EntryCount=" << state.EntryCount << "\n";
    out << "drive at " << rig.positionMs() << (rig.playing() ? " playing" : " still") << "\n";
    return out.str();
}

}  // namespace vantor
