// SPDX-License-Identifier: GPL-3.0-or-later
// The sound outputs as the program gets them: from the sound modules, each loaded only when it is
// tried (so a desktop that plays through PulseAudio never loads SDL2), or, when none can be
// loaded, a silent output that keeps real time, saying why once. This test links neither output
// nor the libraries behind them.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundModule.h"
#include "audio/SteadyClock.h"
#include "disc/DiscModule.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/PrivatePulseServer.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;

bool Loaded(const char* library) {
    void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

// Plays a moment of a memory disc; whether any of it was heard within five seconds.
bool Sounds(AudioOutput& output) {
    output.play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.framesHeard() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool heard = output.framesHeard() > 0;
    output.stop();
    return heard;
}

// One process, in this order: PulseAudio's module first (SDL2 is not loaded for it), then SDL2's
// when SDL is told another driver.
TEST(SoundModuleTest, EachOutputComesFromItsOwnModuleLoadedWhenTried) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    ASSERT_FALSE(Loaded("libpulse.so.0"));
    ASSERT_FALSE(Loaded("libSDL2-2.0.so.0"));
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    ::unsetenv("SDL_AUDIODRIVER");
    SteadyClock clock;
    ::testing::internal::CaptureStderr();
    auto pulse = OpenAudioFromModule(clock);
    auto pulseSaid = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(pulseSaid, ::testing::Not(HasSubstr("no sound device")));
    EXPECT_TRUE(Sounds(*pulse));
    EXPECT_TRUE(Loaded("libpulse.so.0"));
    EXPECT_FALSE(Loaded("libSDL2-2.0.so.0")) << "SDL2 loaded for a PulseAudio output";
    pulse.reset();

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    auto sdl = OpenAudioFromModule(clock);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::Not(HasSubstr("no sound device")));
    EXPECT_TRUE(Sounds(*sdl));
    EXPECT_TRUE(Loaded("libSDL2-2.0.so.0"));
}

TEST(SoundModuleTest, ModulesThatCannotBeLoadedHoldThePositionSayingWhyOnce) {
    ManualClock clock;
    ::unsetenv("SDL_AUDIODRIVER");  // PulseAudio's is tried first
    // Missing, then ones that load but are another module (no entry for sound): said the first
    // time only; both times a run waits, heard nowhere, the position holding.
    bool first = true;
    for (const char* module : {"cd-vantor-no-such-module.so", kDiscModule}) {
        SCOPED_TRACE(module);
        ::testing::internal::CaptureStderr();
        auto output = OpenAudioFromModule(clock, {module, module});
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (first) {
            EXPECT_THAT(said, HasSubstr("cd-vantor: no sound device could be opened (the sound "
                                        "module cannot be loaded: "));
            EXPECT_THAT(said, HasSubstr("cd-vantor-no-such-module.so"));
            EXPECT_THAT(said, HasSubstr("); waiting for one\n"));
        } else {
            EXPECT_EQ(said, "");
        }
        first = false;
        output->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
        clock.advance(2000);
        EXPECT_EQ(output->framesHeard(), 0);
        EXPECT_EQ(output->sounding().reason(), "No sound device can be opened; waiting for one.");
        output->stop();
    }
}

}  // namespace
}  // namespace vantor
