#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "player/playback_rig.h"
#include "player/remote/MediaRemote.h"

namespace vantor {

// A PlaybackRig with a media remote on it. The remote's runner stands in for the window: it runs
// the handlers and counts the redraws; `changeDisc` answers OpenDisc (by default it records the
// path and inserts nothing).
struct RemoteRig : PlaybackRig {
    explicit RemoteRig(std::vector<std::int64_t> trackSeconds,
                       std::vector<std::string> storeLines = {})
        : PlaybackRig(std::move(trackSeconds), std::move(storeLines)) {}

    MediaRemote remote{vantor,
                       [this](const std::function<void()>& handlers) {
                           handlers();
                           ++redraws;
                       },
                       [this](const std::string& path) {
                           openedPaths.push_back(path);
                           if (changeDisc)
                               changeDisc();
                       }};
    int redraws = 0;
    std::vector<std::string> openedPaths;
    std::function<void()> changeDisc;

    // Milliseconds of the drive into the current track window (Label12).
    std::int64_t intoTrackMs() { return positionMs() - std::stoll(form().Label12.caption()); }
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
