// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantor {
namespace {

// Runs the built program through a shell as a child process and checks what a terminal user gets:
// exit status and text. RunProgram fills a Finished for each command line, and the tests compare
// it with the expected answers for help, version and refused arguments.
struct Finished {
    int status = -1;
    std::string out;  // the standard output and error streams together
};

// Runs the program with `arguments` and no display at all: neither X11, Wayland nor a Qt
// platform is named.
Finished RunProgram(const std::string& arguments) {
    // The shell splits `arguments` at spaces, so "a.cue b.cue" reaches the program as two
    // arguments.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + PROGRAM_PATH + " " +
        arguments + " 2>&1";
    Finished run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = ::pclose(pipe);
    // An end other than a normal exit gives -1, which no exit status (0 to 255) can equal.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Main, AnswersHelpAndVersionWithoutADisplay) {
    const Finished version = RunProgram("--version");
    EXPECT_EQ(version.status, 0);
    const std::string firstLine = std::string("cd-vantor ") + PROJECT_VERSION + "\n";
    // substr stops at the end of shorter output, so that fails the comparison instead of throwing.
    EXPECT_EQ(version.out.substr(0, firstLine.size()), firstLine);
    EXPECT_NE(version.out.find("License GPL-3.0-or-later"), std::string::npos) << version.out;

    const Finished help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: cd-vantor ", 0), 0u) << help.out;
}

TEST(Main, RefusesABadCommandLineWithStatusTwoBeforeNeedingADisplay) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--shuffle", "cd-vantor: Unknown option 'shuffle'.\n"},
        {"a.cue b.cue", "cd-vantor: one drive or image at a time"},
        {"smb://server/a.cue", "cd-vantor: cannot play \"smb://server/a.cue\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Finished run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, 2);
        // Searching backwards from position 0 can match only there, so the message must open the
        // output.
        EXPECT_EQ(run.out.rfind(c.says, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("Try 'cd-vantor --help'"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace vantor
