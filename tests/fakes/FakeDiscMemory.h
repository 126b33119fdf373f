// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "player/DiscMemory.h"

namespace vantor {

// DiscMemory in memory, counting the saves of the recent list.
struct FakeDiscMemory : DiscMemory {
    std::vector<std::string> recent() const override { return recentPaths; }
    // Replaces the whole list and counts the call even when the paths are the same, so a test can
    // tell a repeated save from none.
    void setRecent(const std::vector<std::string>& paths) override {
        recentPaths = paths;
        ++recentSaves;
    }
    std::string drive() const override { return drivePath; }
    void setDrive(const std::string& path) override { drivePath = path; }
    int speed() const override { return playingSpeed; }

    std::vector<std::string> recentPaths;
    int recentSaves = 0;
    std::string drivePath;
    // No override writes this, so a test sets it directly to change what speed() answers.
    int playingSpeed = kQuietSpeed;
};

}  // namespace vantor
