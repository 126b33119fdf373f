/*
 * Checks which kind of output OpenAudioOutput returns as the environment changes. Each test sets
 * SDL_AUDIODRIVER, and the last also PULSE_SERVER, before opening, then finds the concrete class
 * with a dynamic_cast. The variables belong to the whole process and stay set afterwards, so a
 * test must set what it depends on before it opens an output. The manual clock lets the silent
 * output be checked without waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/AudioSelection.h"
#include "audio/CountingAudioOutput.h"
#include "audio/PulseAudioOutput.h"
#include "audio/SdlAudioOutput.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/PrivatePulseServer.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;

TEST(AudioSelectionTest, WithoutASoundDeviceTheOutputIsSilentRealTimeAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto first = OpenAudioOutput(clock);
    // The second opening fails the same way and is there only to show that the message is not
    // repeated.
    auto second = OpenAudioOutput(clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no sound device could be opened"));
    // The first and last places being equal means a single occurrence. Both would also be equal if
    // the text were absent, which the check above rules out.
    EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device"));

    ASSERT_NE(dynamic_cast<CountingAudioOutput*>(first.get()), nullptr);
    first->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
    // 2000 ms at 75 frames a second is 150 frames, well inside the run of 1000, so the end of the
    // run does not limit the count.
    clock.advance(2000);
    EXPECT_EQ(first->framesHeard(), 150);
}

TEST(AudioSelectionTest, WithASoundDeviceTheOutputIsSdl) {
    // SDL's dummy driver opens without any sound hardware, so this passes on a machine with no
    // sound card.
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
    // The last two rows differ only in the server: a driver other than PulseAudio's decides for
    // SDL whether or not a server answers.
    for (const Case& c : {Case{nullptr, true, true}, Case{"pulseaudio", true, true},
                          Case{"dummy", true, false}, Case{"dummy", false, false}}) {
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(unset)") +
                     (c.answering ? ", server" : ", no server"));
        if (c.driver)
            setenv("SDL_AUDIODRIVER", c.driver, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        // A socket path that does not exist makes the connection fail, which stands for no server.
        const std::string address = c.answering ? server.address() : "unix:/nonexistent/native";
        setenv("PULSE_SERVER", address.c_str(), 1);
        auto output = OpenAudioOutput(clock);
        EXPECT_EQ(dynamic_cast<PulseAudioOutput*>(output.get()) != nullptr, c.pulse);
        if (!c.pulse) {
            EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
        }
    }
}

}  // namespace
}  // namespace vantor
