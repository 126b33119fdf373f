#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "disc/DiscSelection.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;
using ::testing::HasSubstr;

const char* kSheet = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

TEST(DiscSelectionTest, CueSheetPathIsAnImage) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("Disc.CUE", kSheet);
    auto source = OpenDiscSource(folder.path("Disc.CUE").c_str());
    EXPECT_NE(dynamic_cast<ImageDisc*>(source.get()), nullptr);
    ASSERT_TRUE(source->layout().has_value());
    EXPECT_EQ(source->layout()->endFrame, 100);
}

TEST(DiscSelectionTest, AnyRegularFileIsReadAsASheet) {
    TempFolder folder;
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("sheet.txt", kSheet);
    auto source = OpenDiscSource(folder.path("sheet.txt").c_str());
    ASSERT_TRUE(source->layout().has_value());
}

TEST(DiscSelectionTest, SheetThatAppearsLaterIsADiscThen) {
    TempFolder folder;
    ::testing::internal::CaptureStderr();
    auto source = OpenDiscSource(folder.path("later.cue").c_str());
    EXPECT_FALSE(source->layout().has_value());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("later.cue"));
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("later.cue", kSheet);
    EXPECT_TRUE(source->layout().has_value());
}

TEST(DiscSelectionTest, DrivesThatGiveNoDiscAreAnEmptyDrive) {
    // A path with nothing there, and a device that is no CD drive (libcdio fails on it, which
    // must not end the process).
    for (const char* drive : {"/nonexistent/sr9", "/dev/null"}) {
        ::testing::internal::CaptureStderr();
        auto source = OpenDiscSource(drive);
        EXPECT_FALSE(source->layout().has_value()) << drive;
        EXPECT_FALSE(source->layout().has_value()) << drive;
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        EXPECT_FALSE(source->read(0, 1, frame.data())) << drive;
        EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame)) << drive;
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (std::string(drive) == "/nonexistent/sr9") {
            EXPECT_THAT(said, HasSubstr("\"/nonexistent/sr9\" does not exist"));
        }
    }
}

}  // namespace
}  // namespace vantor
