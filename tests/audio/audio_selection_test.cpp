#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/AudioSelection.h"
#include "audio/CountingAudioOutput.h"
#include "audio/SdlAudioOutput.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;

TEST(AudioSelectionTest, WithoutASoundDeviceTheOutputIsSilentRealTimeAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto first = OpenAudioOutput(clock);
    auto second = OpenAudioOutput(clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no sound device could be opened"));
    EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device"));

    ASSERT_NE(dynamic_cast<CountingAudioOutput*>(first.get()), nullptr);
    first->play(std::make_shared<MemoryDisc>(std::vector<std::int64_t>{1000}), 0, 1000);
    clock.advance(2000);
    EXPECT_EQ(first->framesHeard(), 150);
}

TEST(AudioSelectionTest, WithASoundDeviceTheOutputIsSdl) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto output = OpenAudioOutput(clock);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
}

}  // namespace
}  // namespace vantor
