/*
 * Checks which disc source and which audio output are picked from a path and from the environment,
 * and what is said on stderr along the way. openDiscSource turns a path into a source whose layout
 * is asked afterwards; openAudioOutput gives an SDL output or, when no sound device opens, one
 * that counts frames by the clock. SDL_AUDIODRIVER holds for the whole process, so each output
 * test sets its own value before opening.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "device/CountingAudioOutput.h"
#include "device/DriveSelection.h"
#include "device/ImageDisc.h"
#include "device/SdlAudioOutput.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/ManualClock.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using discfiles::TempFolder;
using ::testing::HasSubstr;

// Names its sound file without a folder, so a test that expects a layout writes a.bin beside the
// sheet.
const char* kSheet = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

TEST(DriveSelectionTest, CueSheetPathIsAnImage) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("Disc.CUE", kSheet);
    auto source = openDiscSource(folder.path("Disc.CUE").c_str());
    EXPECT_NE(dynamic_cast<ImageDisc*>(source.get()), nullptr);
    ASSERT_TRUE(source->layout().has_value());
    EXPECT_EQ(source->layout()->endFrame, 100);
}

TEST(DriveSelectionTest, AnyRegularFileIsReadAsASheet) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("sheet.txt", kSheet);
    auto source = openDiscSource(folder.path("sheet.txt").c_str());
    ASSERT_TRUE(source->layout().has_value());
}

// The same source is asked before and after the files exist, so a failed look must not be kept as
// the answer.
TEST(DriveSelectionTest, SheetThatAppearsLaterIsADiscThen) {
    TempFolder folder;
    ::testing::internal::CaptureStderr();
    auto source = openDiscSource(folder.path("later.cue").c_str());
    EXPECT_FALSE(source->layout().has_value());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("later.cue"));
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("later.cue", kSheet);
    EXPECT_TRUE(source->layout().has_value());
}

TEST(DriveSelectionTest, DrivesThatGiveNoDiscAreAnEmptyDrive) {
    // A path with nothing there, and a device that is no CD drive (libcdio fails on it, which
    // must not end the process).
    for (const char* drive : {"/nonexistent/sr9", "/dev/null"}) {
        ::testing::internal::CaptureStderr();
        auto source = openDiscSource(drive);
        EXPECT_FALSE(source->layout().has_value()) << drive;
        EXPECT_FALSE(source->layout().has_value()) << drive;
        // Filled with a non-zero byte so that a failed read which leaves the buffer untouched is
        // caught: it must come back as zeros.
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        EXPECT_FALSE(source->read(0, 1, frame.data())) << drive;
        EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame)) << drive;
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (std::string(drive) == "/nonexistent/sr9") {
            EXPECT_THAT(said, HasSubstr("\"/nonexistent/sr9\" does not exist"));
        }
    }
}

TEST(DriveSelectionTest, WithoutASoundDeviceTheOutputIsSilentRealTimeAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto first = openAudioOutput(clock);
    auto second = openAudioOutput(clock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no sound device could be opened"));
    // Equal first and last finds mean one message, but also none at all, as both are then npos;
    // the check above rules that out.
    EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device"));

    ASSERT_NE(dynamic_cast<CountingAudioOutput*>(first.get()), nullptr);
    discfiles::TempFolder folder;
    std::ostringstream ignored;
    // No sheet is written at this path, so the count must run on the clock alone: 2 seconds give
    // 150 of the 1000 frames.
    ImageDisc none(folder.path("none.cue"), ignored);
    first->play(none, 0, 1000);
    clock.advance(2000);
    EXPECT_EQ(first->framesHeard(), 150);
}

TEST(DriveSelectionTest, WithASoundDeviceTheOutputIsSdl) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    auto output = openAudioOutput(clock);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
}

}  // namespace
}  // namespace vantor
