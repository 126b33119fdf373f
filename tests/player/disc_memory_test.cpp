// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's [discs] and [drive] groups, read by a second object as the first wrote them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "player/DiscMemory.h"

namespace vantor {
namespace {

TEST(SettingsDiscMemory, WhatOneStartKeepsTheNextReads) {
    TempFolder config;
    const std::string file = config.path("cd-vantor/cd-vantor.conf");
    const std::vector<std::string> recent{"/music/Best, Of.cue", "/music/Ünïcode disc.toc",
                                          "/a \"quoted\" = b.nrg"};
    {
        Settings settings(file);
        SettingsDiscMemory first(settings);
        EXPECT_TRUE(first.recent().empty());
        EXPECT_EQ(first.drive(), "");
        EXPECT_EQ(first.speed(), kQuietSpeed);
        first.setRecent(recent);
        first.setDrive("/dev/sr1");
    }
    {
        Settings settings(file);
        SettingsDiscMemory second(settings);
        EXPECT_EQ(second.recent(), recent);
        EXPECT_EQ(second.drive(), "/dev/sr1");
        second.setRecent({"/one.cue"});
    }
    Settings settings(file);
    EXPECT_EQ(SettingsDiscMemory(settings).recent(), std::vector<std::string>{"/one.cue"});
}

TEST(SettingsDiscMemory, TheSpeedAsWrittenByHandOrTheQuietOne) {
    TempFolder config;
    const struct {
        const char* line;
        int speed;
    } cases[] = {{"speed=8", 8},
                 {"speed=0", 0},
                 {"speed=-2", kQuietSpeed},
                 {"speed=fast", kQuietSpeed},
                 {"", kQuietSpeed}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A file of its own each: Qt keeps what it read of a file for the whole process.
        const std::string file = config.path("vantor" + std::to_string(++n) + ".conf");
        std::ofstream(file) << "[drive]\n" << c.line << "\n";
        Settings settings(file);
        EXPECT_EQ(SettingsDiscMemory(settings).speed(), c.speed);
    }
}

}  // namespace
}  // namespace vantor
