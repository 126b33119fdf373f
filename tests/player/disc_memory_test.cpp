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
    const std::string file = SettingsFilePath(config.path().c_str(), "/home/x");
    EXPECT_EQ(file, config.path().string() + "/cd-vantor/cd-vantor.conf");
    const std::vector<std::string> recent{"/music/Best, Of.cue", "/music/Ünïcode disc.toc",
                                          "/a \"quoted\" = b.nrg"};
    {
        SettingsDiscMemory first(file);
        EXPECT_TRUE(first.recent().empty());
        EXPECT_EQ(first.drive(), "");
        EXPECT_EQ(first.speed(), kQuietSpeed);
        first.setRecent(recent);
        first.setDrive("/dev/sr1");
    }
    SettingsDiscMemory second(file);
    EXPECT_EQ(second.recent(), recent);
    EXPECT_EQ(second.drive(), "/dev/sr1");
    second.setRecent({"/one.cue"});
    EXPECT_EQ(SettingsDiscMemory(file).recent(), std::vector<std::string>{"/one.cue"});
}

TEST(SettingsDiscMemory, TheSpeedAsWrittenByHandOrTheQuietOne) {
    TempFolder config;
    const std::string file = config.path("vantor.conf");
    const struct {
        const char* line;
        int speed;
    } cases[] = {{"speed=8", 8},
                 {"speed=0", 0},
                 {"speed=-2", kQuietSpeed},
                 {"speed=fast", kQuietSpeed},
                 {"", kQuietSpeed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(file, std::ios::trunc) << "[drive]\n" << c.line << "\n";
        EXPECT_EQ(SettingsDiscMemory(file).speed(), c.speed);
    }
}

TEST(SettingsFilePath, XdgConfigHomeWhenAbsoluteElseHomesConfig) {
    EXPECT_EQ(SettingsFilePath("/cfg", "/home/u"), "/cfg/cd-vantor/cd-vantor.conf");
    EXPECT_EQ(SettingsFilePath("relative", "/home/u"), "/home/u/.config/cd-vantor/cd-vantor.conf");
    EXPECT_EQ(SettingsFilePath(nullptr, "/home/u"), "/home/u/.config/cd-vantor/cd-vantor.conf");
    EXPECT_EQ(SettingsFilePath(nullptr, nullptr), "");
}

}  // namespace
}  // namespace vantor
