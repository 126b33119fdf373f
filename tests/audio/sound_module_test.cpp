// The sound outputs as the program gets them: from the sound module, loaded on first use, or,
// when it cannot be loaded, a silent output that keeps real time, saying why once.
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

namespace vantor {
namespace {

using ::testing::HasSubstr;

TEST(SoundModuleTest, TheModuleOpensASoundDeviceThatPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SteadyClock clock;
    ::testing::internal::CaptureStderr();
    auto output = OpenAudioFromModule(clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::Not(HasSubstr("no sound device")));
    output->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output->framesHeard() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(output->framesHeard(), 0);
    output->stop();
}

TEST(SoundModuleTest, AModuleThatCannotBeLoadedPlaysSilentlySayingWhyOnce) {
    ManualClock clock;
    // Missing, then one that loads but is another module (no entry for sound): said the first
    // time only, silent and in real time both times.
    bool first = true;
    for (const char* module : {"cd-vantor-no-such-module.so", kDiscModule}) {
        SCOPED_TRACE(module);
        ::testing::internal::CaptureStderr();
        auto output = OpenAudioFromModule(clock, module);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (first) {
            EXPECT_THAT(said, HasSubstr("cd-vantor: no sound device could be opened (the sound "
                                        "module cannot be loaded: "));
            EXPECT_THAT(said, HasSubstr("cd-vantor-no-such-module.so"));
            EXPECT_THAT(said, HasSubstr("); playing silently\n"));
        } else {
            EXPECT_EQ(said, "");
        }
        first = false;
        output->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
        clock.advance(2000);
        EXPECT_EQ(output->framesHeard(), 150);
    }
}

}  // namespace
}  // namespace vantor
