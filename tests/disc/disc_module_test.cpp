// SPDX-License-Identifier: GPL-3.0-or-later
// The disc sources as the program gets them: from the disc module, loaded on first use, or, when
// it cannot be loaded, no disc and the reason why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "audio/SoundModule.h"
#include "disc/DiscModule.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using ::testing::HasSubstr;

TEST(DiscModuleTest, TheModuleOpensAnImageAndReadsItsSound) {
    TempFolder folder;
    const auto frames = PatternFrames(1, 100);
    folder.write("a.bin", frames);
    folder.write("a.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    auto source = OpenDiscFromModule(folder.path("a.cue").c_str());
    ASSERT_TRUE(source->layout().has_value()) << source->problem();
    EXPECT_EQ(source->layout()->endFrame, 100);
    std::vector<std::byte> read(frames.size());
    ASSERT_TRUE(source->read(0, 100, read.data()));
    EXPECT_EQ(read, frames);
}

TEST(DiscModuleTest, AModuleThatCannotBeLoadedIsNoDiscSayingWhy) {
    struct Case {
        const char* module;
        const char* why;  // what the reason names
    };
    const Case cases[] = {
        {"cd-vantor-no-such-module.so", "cd-vantor-no-such-module.so"},
        // Loads, but is another module: no entry for discs.
        {kSdlModule, kDiscModuleEntry},
    };
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("a.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        auto source = OpenDiscFromModule(folder.path("a.cue").c_str(), c.module);
        EXPECT_FALSE(source->layout().has_value());
        EXPECT_THAT(source->problem(), HasSubstr("the disc reader cannot be loaded"));
        EXPECT_THAT(source->problem(), HasSubstr(c.why));
        std::vector<std::byte> read(2 * kBytesPerFrame, std::byte{1});
        EXPECT_FALSE(source->read(0, 2, read.data()));
        EXPECT_EQ(read, std::vector<std::byte>(2 * kBytesPerFrame));
    }
}

}  // namespace
}  // namespace vantor
