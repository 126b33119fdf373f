// SPDX-License-Identifier: GPL-3.0-or-later
// Without a session bus or a system bus the program plays on, and says once what it lacks.

#include <gtest/gtest.h>

#include "fakes/ProgramOnBus.h"

namespace vantor {
namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ProgramWithoutBuses, PlaysOnAndSaysSoOnce) {
    // Set before anything in the process uses a bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system");
    TestApplication();
    TempFolder folder;
    const std::string cue = WriteImage(folder, "disc", {20, 20});
    MemoryStore store;
    FakePlannerDialogs dialogs;
    const ProgramOptions options = SilentOptions(cue.c_str(), store, dialogs);

    testing::internal::CaptureStderr();
    Program program(options);
    program.start();
    EXPECT_TRUE(program.busName().isEmpty());
    for (int i = 0; i < 2; ++i) {
        program.window().run([&] { program.vantor().Command4Click(); });
        program.window().run([&] { program.vantor().cdpauseClick(); });
        program.window().run([&] { program.vantor().cdpauseClick(); });
    }
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(program.remote().view().status, PlaybackStatus::Playing);
    EXPECT_EQ(Count(said, "cd-vantor: media keys and playerctl cannot reach the player"), 1)
        << said;
    EXPECT_EQ(Count(said, "cd-vantor: the machine may go to sleep while a disc plays"), 1) << said;
}

}  // namespace
}  // namespace vantor
