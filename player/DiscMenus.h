// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The player's own items for choosing a disc, in the Trax menu after Spanfill: a separator,
// these four, a separator. Plain data the window draws, as VantorForm is for the form.
inline constexpr const char* kOpenImageCaption = "&Open disc image...";
inline constexpr const char* kOpenImageShortcut = "Ctrl+O";
inline constexpr const char* kRecentDiscsCaption = "&Recent discs";
inline constexpr const char* kDriveCaption = "&Drive";
inline constexpr const char* kEjectCaption = "&Eject";
inline constexpr const char* kEjectShortcut = "Ctrl+E";
inline constexpr const char* kOpenImageTitle = "Open disc image";

// One item of the Recent discs or Drive submenu. `caption` is ready for a menu: an "&" of the
// path or the drive's name is doubled, so that none becomes an Alt letter.
struct DiscMenuItem {
    std::string caption;
    std::string path;
    bool enabled = true;
    bool checked = false;  // the drive in use (Drive only)

    bool operator==(const DiscMenuItem&) const = default;
};

struct DiscMenus {
    std::vector<DiscMenuItem> recent;  // newest first; an image that has gone is disabled
    std::vector<DiscMenuItem> drives;  // as libcdio lists them, each drive once
    bool ejectEnabled = false;         // a drive is in use (an image has no tray)

    bool operator==(const DiscMenus&) const = default;
};

}  // namespace vantor
