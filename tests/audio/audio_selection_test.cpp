// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/AudioSelection.h"
#include "audio/AwaitedAudioOutput.h"
#include "audio/CountingAudioOutput.h"
#include "audio/OutputChoice.h"
#include "audio/PulseAudioOutput.h"
#include "audio/SdlAudioOutput.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/PrivatePulseServer.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;

// Two outputs are opened under one capture of stderr, so a message given for each of them would
// show twice. The clock is then moved by hand through a run, to show that time alone counts
// nothing when no device plays it.
TEST(AudioSelectionTest, WithoutASoundDeviceTheOutputHoldsThePositionAndSaysWhyOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto first = OpenAudioOutput(clock);
    auto second = OpenAudioOutput(clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no sound device could be opened"));
    EXPECT_THAT(said, HasSubstr("waiting for one"));
    // The first and last finds agree only if the phrase occurs once; were it absent both would be
    // npos, which the match above rules out.
    EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device"));

    auto* awaited = dynamic_cast<AwaitedAudioOutput*>(first.get());
    ASSERT_NE(awaited, nullptr);
    EXPECT_TRUE(first->sounding().ok()) << "a reason before anything plays";
    first->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
    // Two seconds at 75 frames a second would be 150 frames if the clock alone were counted.
    clock.advance(2000);
    EXPECT_EQ(first->framesHeard(), 0) << "counted as heard with no device";
    EXPECT_EQ(first->sounding().reason(), "No sound device can be opened; waiting for one.");
    // The reason belongs to a run that waits: with the run stopped the state is ok again, though
    // there is still no device.
    first->stop();
    EXPECT_TRUE(first->sounding().ok());
}

// With no output to be opened, a run waits, tried for every half second while it plays (at once
// at a play, never while stopped), and sounds from its start once one opens.
TEST(AudioSelectionTest, ARunWaitsForAnOutputAndSoundsFromItsStartOnceOneOpens) {
    ManualClock clock;
    // Atomic because the tries go on while this thread sleeps, so the openers run on another.
    std::atomic<int> pulseTries = 0;
    std::atomic<int> sdlTries = 0;
    std::atomic<bool> deviceThere = false;
    // The environment is the whole process's, so a driver name set by an earlier test is cleared
    // before the choice.
    unsetenv("SDL_AUDIODRIVER");
    ::testing::internal::CaptureStderr();
    // The openers hold the counters and the flag by reference; these are declared before the
    // output, so they outlive it.
    auto output =
        ChooseAudioOutput(clock, {[&]() -> std::unique_ptr<AudioOutput> {
                                      ++pulseTries;
                                      return nullptr;
                                  },
                                  [&](std::string& error) -> std::unique_ptr<AudioOutput> {
                                      ++sdlTries;
                                      if (!deviceThere) {
                                          error = "no device";
                                          return nullptr;
                                      }
                                      return std::make_unique<CountingAudioOutput>(clock);
                                  }});
    ::testing::internal::GetCapturedStderr();
    auto* awaited = dynamic_cast<AwaitedAudioOutput*>(output.get());
    ASSERT_NE(awaited, nullptr);
    // Longer than the half second between tries, so an output that tried while idle would be
    // caught at it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(awaited->tries(), 0) << "tried while nothing plays";

    const auto disc = std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000});
    output->play(disc, 100, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // Read before the stop, as the base for the tries counted after it. The tries go by real time,
    // hence the sleeps, while the frames heard go by the manual clock.
    const int whilePlaying = awaited->tries();
    clock.advance(1000);
    EXPECT_EQ(output->framesHeard(), 0);
    output->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const int whileStopped = awaited->tries() - whilePlaying;

    deviceThere = true;
    output->play(disc, 100, 1000);
    // The opening happens on another thread: poll for it, for about a second at most.
    for (int i = 0; i < 500 && !awaited->opened(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(awaited->opened()) << "a play did not try at once";
    EXPECT_EQ(output->framesHeard(), 0) << "the run began before its sound";
    // The clock has not moved since the play, so the count is still 0; 2000 ms at 75 frames a
    // second then gives 150.
    clock.advance(2000);
    EXPECT_EQ(output->framesHeard(), 150) << "the opened output does not sound the run";
    EXPECT_TRUE(output->sounding().ok());

    // At the play, then every half second: 3 in 1.2 s.
    EXPECT_GE(whilePlaying, 2);
    EXPECT_LE(whilePlaying, 4);
    // One try may still fall between the reading of the count and the stop.
    EXPECT_LE(whileStopped, 1) << "kept trying while stopped";
    EXPECT_EQ(pulseTries.load(), sdlTries.load()) << "each try is of both outputs";
}

TEST(AudioSelectionTest, WithASoundDeviceTheOutputIsSdl) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto output = OpenAudioOutput(clock);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
}

// Through a PulseAudio server that answers, the output is our own stream unless SDL is told to
// use another driver; with none answering, SDL's.
TEST(AudioSelectionTest, APulseAudioServerIsOursUnlessSdlIsToldAnotherDriver) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ManualClock clock;
    struct Case {
        const char* driver;  // SDL_AUDIODRIVER; nullptr: unset
        bool answering;
        bool pulse;
    };
    for (const Case& c : {Case{nullptr, true, true}, Case{"pulseaudio", true, true},
                          Case{"dummy", true, false}, Case{"dummy", false, false}}) {
        // A std::string cannot be built from a null pointer, so an unset driver gets a label of
        // its own.
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(unset)") +
                     (c.answering ? ", server" : ", no server"));
        if (c.driver)
            setenv("SDL_AUDIODRIVER", c.driver, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        // A socket path that does not exist stands for a server that does not answer.
        const std::string address = c.answering ? server.address() : "unix:/nonexistent/native";
        setenv("PULSE_SERVER", address.c_str(), 1);
        auto output = OpenAudioOutput(clock);
        EXPECT_EQ(dynamic_cast<PulseAudioOutput*>(output.get()) != nullptr, c.pulse);
        // Not being PulseAudio's is not enough: an output still waiting for a device would pass
        // that too.
        if (!c.pulse) {
            EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
        }
    }
}

}  // namespace
}  // namespace vantor
