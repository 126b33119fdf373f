// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "player/DiscMenus.h"

namespace vantor {

// What the player window's disc items ask for: the window knows nothing of drives, images or
// the settings, only what to draw (menus()) and whom to tell. Each action runs the player's
// handlers itself, as an event of the window. User-interface thread only.
class DiscChooser {
public:
    virtual ~DiscChooser() = default;

    // "Open disc image...".
    virtual void openFromDialog() = 0;
    // Whether a drag of `uris` (each a URI, fully encoded) may be dropped; then the drop.
    virtual bool acceptsDrop(const std::vector<std::string>& uris) const = 0;
    virtual bool drop(const std::vector<std::string>& uris) = 0;
    // The items at `index` of menus().recent and menus().drives.
    virtual void openRecent(std::size_t index) = 0;
    virtual void pickDrive(std::size_t index) = 0;
    // "Eject".
    virtual void eject() = 0;

    virtual DiscMenus menus() const = 0;
};

}  // namespace vantor
