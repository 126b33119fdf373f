// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/DiscMemory.h"

namespace vantor {

// Each call goes straight to the settings object, which is held by reference, so nothing is cached
// here and that object must outlive this one.
std::vector<std::string> SettingsDiscMemory::recent() const {
    return settings_.recentDiscs();
}

void SettingsDiscMemory::setRecent(const std::vector<std::string>& paths) {
    settings_.setRecentDiscs(paths);
}

std::string SettingsDiscMemory::drive() const {
    return settings_.drive();
}

void SettingsDiscMemory::setDrive(const std::string& path) {
    settings_.setDrive(path);
}

int SettingsDiscMemory::speed() const {
    // Only a missing speed gets the default; a stored 0 stays 0.
    return settings_.driveSpeed().value_or(kQuietSpeed);
}

}  // namespace vantor
