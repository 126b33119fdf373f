// SPDX-License-Identifier: GPL-3.0-or-later
// The name a sound mixer shows for the program, read back from a private PulseAudio server while
// the real wiring plays a disc through SDL.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/Program.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

// Plays a generated disc image through the full program into a private sound server, then asks
// that server which streams it has. The server must be ready and the environment set before the
// program opens its sound output, and the listing must be taken while the disc still plays.
TEST(SoundClientName, MixerListsThePlayingProgramAsCdVantor) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);

    TempFolder disc;
    disc.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    // Thirty seconds of sound leave the track still playing when the server is asked.
    const auto frames = discfiles::PatternFrames(1, 30 * kFramesPerSecond);
    disc.write("disc.bin", frames);
    const std::string cue = (disc.path() / "disc.cue").string();

    TestApplication();
    Program::NameApplication();
    // Declared before the program, which holds pointers to them, so they are destroyed after it.
    FakeMessageBoxes boxes;
    MemoryStore store;
    ProgramOptions options;
    options.drive = cue.c_str();
    options.boxes = &boxes;
    options.store = &store;
    Program program(options);
    program.start();
    program.vantor().Command4Click();
    // Without playback there may be no stream to list, so the test ends here rather than blame the
    // name.
    ASSERT_EQ(program.vantor().state().PlayState, 1);

    const auto [listed, inputs] = server.pactl("list sink-inputs");
    ASSERT_TRUE(listed) << inputs;
    EXPECT_NE(inputs.find("application.name = \"CD-Vantor\""), std::string::npos) << inputs;
    program.vantor().cdstopClick();
}

}  // namespace
}  // namespace vantor
