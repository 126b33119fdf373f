// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// One control of the player window as the handlers see it.
struct Control {
    std::string caption;
    bool visible = true;

    bool operator==(const Control&) const = default;
};

}  // namespace vantor
