// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "player/DiscTitles.h"
#include "player/VantorForm.h"

namespace vantor {

// What the player window tells of a control beyond its caption: a tooltip, and the name and
// description a screen reader says of it. Empty texts leave the toolkit's own (a button's
// caption, a label's text).
struct ControlName {
    std::string name;
    std::string description;
    std::string toolTip;

    bool operator==(const ControlName&) const = default;
};

// The colour bar, to a screen reader a slider: how far the current track has played.
struct PositionName {
    std::string name;
    std::string value;  // the elapsed time as the display shows it; empty between tracks
    double seconds = 0;
    double lengthSeconds = 0;  // 0 without a track window
    std::string description;   // "0:11 of 0:40"; empty without a track window or a length

    bool operator==(const PositionName&) const = default;
};

// The names of every control of the player window, read off the form state alone, so they
// always follow the captions: a track button's name and tooltip are those of the track its
// caption shows, the display's those of the track in Label8. The window only sets them.
struct VantorNames {
    std::array<ControlName, kMaxTracks + 1> Command1;
    ControlName Command2;
    ControlName Command3;
    ControlName Command4;
    ControlName Label1;
    ControlName Label2;
    ControlName Label3;
    ControlName Label4;
    ControlName Label5;
    ControlName Label6;
    ControlName Label7;
    ControlName Label8;
    ControlName Label9;
    ControlName Label10;
    ControlName Label11;
    ControlName Label12;
    PositionName Picture1;
    ControlName Picture2;
    ControlName Line1;   // each of the four lines of the display's frame
    ControlName client;  // the window's client area, which holds the controls

    bool operator==(const VantorNames&) const = default;
};

VantorNames NamesOf(const VantorForm& form);

// Brings `names`, those of the form `before`, to those of `form`: only the names whose form fields
// differ are read again, so a tick that moves the position rebuilds four names, not seventy.
void Rename(VantorNames& names, const VantorForm& before, const VantorForm& form);

// "3. Tin Whistle - CD-Vantor": the track's number, its title and, when known, who performs it;
// empty when the disc gives the track no title, so a disc without titles shows no tooltips.
std::string TrackToolTip(const DiscTitles& titles, int track);

}  // namespace vantor
