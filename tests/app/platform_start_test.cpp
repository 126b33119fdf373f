// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started where no window can be shown.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fakes/TempFolder.h"

namespace vantor {
namespace {

struct ProgramRun {
    int exitCode = -1;  // -1: ended by a signal (as an abort would)
    std::string standardError;
};

// Runs the program with only `environment` (and a PATH) set, and no standard input.
ProgramRun RunProgram(const std::string& environment) {
    TempFolder folder;
    const std::string errors = (folder.path() / "stderr").string();
    const std::string command = "cd '" + folder.path().string() +
                                "' && env -i PATH=/usr/bin:/bin " + environment +
                                " '" CD_VANTOR_PROGRAM "' </dev/null >/dev/null 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    std::ifstream in(errors);
    run.standardError.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(PlatformStart, NoDisplayIsOneLineAndExitCodeOne) {
    const ProgramRun run = RunProgram("");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError,
              "cd-vantor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
              "set)\n");
}

TEST(PlatformStart, ADisplayThatDoesNotOpenIsOneLineAndExitCodeOne) {
    // No X server listens on display 97 here; the test would otherwise not say anything true.
    if (std::ifstream("/tmp/.X11-unix/X97"))
        GTEST_SKIP() << "display :97 exists";
    const ProgramRun run = RunProgram("DISPLAY=:97");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError,
              "cd-vantor: the window cannot be shown: the display :97 does not open\n");
}

}  // namespace
}  // namespace vantor
