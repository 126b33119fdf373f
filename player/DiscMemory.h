// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace vantor {

// How fast a drive reads while it plays, unless the settings say otherwise: enough for
// paranoia's re-reads, quiet enough to listen to.
inline constexpr int kQuietSpeed = 4;

// What the player keeps of the discs between starts: the images opened last and the drive
// chosen. User-interface thread.
class DiscMemory {
public:
    virtual ~DiscMemory() = default;
    // The images opened last, newest first, as kept.
    virtual std::vector<std::string> recent() const = 0;
    virtual void setRecent(const std::vector<std::string>& paths) = 0;
    // The drive chosen last; empty when none was.
    virtual std::string drive() const = 0;
    virtual void setDrive(const std::string& path) = 0;
    // The reading speed while playing, in CD speed units; 0 for the drive's own full speed.
    virtual int speed() const = 0;
};

// DiscMemory in the program's settings file ([discs] recent, [drive] path and speed: kQuietSpeed
// when missing or not a whole number of 0 or more; 0: the drive's full speed). Every setter
// writes the file at once, so a second copy of the program started later sees it.
class SettingsDiscMemory : public DiscMemory {
public:
    explicit SettingsDiscMemory(Settings& settings) : settings_(settings) {}

    std::vector<std::string> recent() const override;
    void setRecent(const std::vector<std::string>& paths) override;
    std::string drive() const override;
    void setDrive(const std::string& path) override;
    int speed() const override;

private:
    Settings& settings_;
};

}  // namespace vantor
