// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

class Vantor;

// What the player tells of itself where no focused control can say it: what plays, a pause, a
// stop, a disc come or gone. The window shows it to a screen reader as a notification.
struct PlayerSituation {
    int tracks = 0;                // on the disc the last scan found; 0: none
    std::string disc;              // the disc's identity (DiscId)
    bool playing = false;          // a list plays, or has ended (PlayState)
    bool held = false;             // paused or stopped (HoldFlag)
    bool paused = false;           // the Pause item reads Resume
    int entry = 0;                 // CurrentEntry
    std::string track;             // the track shown in the display (Label8); empty: none
    std::string title;             // its title; empty when the disc gives none
    bool waitingForSound = false;  // the sound output waits for its server: nothing is heard

    bool operator==(const PlayerSituation&) const = default;
};

// The player's situation now. `waitingForSound` comes from the sound output, which alone knows
// whether what plays is heard.
PlayerSituation SituationOf(const Vantor& vantor, bool waitingForSound = false);

// The notice that going from `before` to `now` calls for: "Playing track 3, Second Wind" as a
// track starts (or another one does), "Paused", "Resumed", "Stopped", "Disc removed", "New disc,
// 12 tracks", "Waiting for the sound server" (never "Playing" while nothing is heard). Empty when
// nothing worth telling changed.
std::string NoticeText(const PlayerSituation& before, const PlayerSituation& now);

}  // namespace vantor
