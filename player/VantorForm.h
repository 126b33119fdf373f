// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "player/Control.h"
#include "player/DiscTitles.h"
#include "player/NumberHolder.h"
#include "player/state/PlayerState.h"
#include "player/state/TrackTable.h"

namespace vantor {

inline constexpr const char* kNoDiscMessage =
    " There is no audio CD in your drive or another CD player is on";

// The player window's controls as plain data: what the handlers read and write, and all that the
// Qt window draws. Initial values are the window's design state. Geometry is in twips.
struct VantorForm {
    static constexpr double Picture1Width = 6255;

    Control Label1{"Playing track", true};
    Control Label2{"", false};  // the play list text
    Control Label3{"", true};   // length of the current track
    NumberHolder Label4{"FF"};  // end of the current track, ms
    Control Label5{"", false};  // hidden holder: current position, ms
    Control Label6{kNoDiscMessage, false};
    Control Label7{"", true};    // total time
    Control Label8{"15", true};  // track number now cued or playing
    Control Label9{"", true};    // elapsed time in the track
    Control Label10{"", false};  // remaining-time line
    NumberHolder Label11{""};    // fraction of the track played
    NumberHolder Label12{"0"};   // start of the current track, ms

    Control Command2{"Clear", true};
    Control Command3{"<", true};
    Control Command4{"Play", true};
    // Track buttons 1..52; element 0 exists but is never used.
    TrackTable<Control, kMaxTracks + 1> Command1{};

    // Index of the track button that is the window's default button; 0 when none is.
    int defaultButton = 0;

    // Left edge of the grey cover inside the colour bar; Picture1Width uncovers the whole bar.
    double Picture2Left = 6240;

    // Caption of the Pause menu command: "&Pause" or "&Resume".
    std::string cdpauseCaption = "&Pause";

    // Why there is no disc, told beside Label6 (its tooltip) while Label6 shows: the device's
    // error text that took the place of the disc's length. Empty otherwise.
    std::string noDiscReason;

    // Why what plays is not being heard (its position holding meanwhile), told after the track in
    // the display's tooltips and description; empty while it is heard and when nothing plays.
    // Set by the program from its sound output after each event.
    std::string soundReason;

    // What the disc calls itself and its tracks, read at the last scan: the tooltips and the names
    // screen readers say (player/ControlNames.h) are read off these and the captions.
    DiscTitles titles;

    // The check mark of "&Look up titles online" in the Trax menu.
    bool lookupChecked = false;

    VantorForm() {
        for (auto& button : Command1) button.visible = false;
    }

    bool operator==(const VantorForm&) const = default;
};

}  // namespace vantor
