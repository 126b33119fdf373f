/*
 * Checks which reader OpenDiscSource picks for a path and how the source behaves when there is no
 * disc. A source comes back even for a missing path, a folder or a device that is no drive, so
 * callers learn about the disc from layout() and not from a null pointer. Such a source has to
 * stay usable: it is asked again, read from, and in one case becomes a disc later. What is said on
 * the standard error stream is captured and checked as well.
 */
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

// One track from the start of a.bin, so the length of the disc is that of the file: 100 frames in
// the tests below.
const char* kSheet = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

// Any regular file is read as a sheet, whatever its name ends with.
TEST(DiscSelectionTest, SheetPathIsAnImage) {
    for (const char* name : {"Disc.CUE", "sheet.txt"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.write("a.bin", PatternFrames(1, 100));
        folder.write(name, kSheet);
        auto source = OpenDiscSource(folder.path(name).c_str());
        EXPECT_NE(dynamic_cast<ImageDisc*>(source.get()), nullptr);
        ASSERT_TRUE(source->layout().has_value());
        EXPECT_EQ(source->layout()->endFrame, 100);
    }
}

TEST(DiscSelectionTest, SheetThatAppearsLaterIsADiscThen) {
    TempFolder folder;
    ::testing::internal::CaptureStderr();
    auto source = OpenDiscSource(folder.path("later.cue").c_str());
    EXPECT_FALSE(source->layout().has_value());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("later.cue"));
    folder.write("a.bin", PatternFrames(1, 100));
    folder.write("later.cue", kSheet);
    // The source opened before the files existed is used again, so the path has to be looked at
    // anew on this call.
    EXPECT_TRUE(source->layout().has_value());
}

TEST(DiscSelectionTest, DrivesThatGiveNoDiscAreAnEmptyDrive) {
    const struct {
        const char* drive;
        const char* said;  // part of what is said on the standard error stream; "": anything
    } cases[] = {
        {"/nonexistent/sr9", "\"/nonexistent/sr9\" does not exist"},
        // A device that is no CD drive: libcdio fails on it, which must not end the process.
        {"/dev/null", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        ::testing::internal::CaptureStderr();
        auto source = OpenDiscSource(c.drive);
        EXPECT_FALSE(source->layout().has_value());
        // Asked twice on purpose: a failed look must leave the source fit for another one.
        EXPECT_FALSE(source->layout().has_value());
        std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
        EXPECT_FALSE(source->read(0, 1, frame.data()));
        // The buffer held 0x55 before, so the zeros show that a failed read still writes silence
        // over the whole frame.
        EXPECT_TRUE(frame == std::vector<std::byte>(kBytesPerFrame));
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(c.said));
    }
}

TEST(DiscSelectionTest, AFolderIsAnImageThatSaysSo) {
    TempFolder folder;
    auto source = OpenDiscSource(folder.path().c_str());
    EXPECT_FALSE(source->layout().has_value());
    EXPECT_THAT(source->problem(), HasSubstr("it is a folder, not a CUE sheet"));
}

TEST(DiscSelectionTest, APathThatIsNotThereIsSaidInPrintableText) {
    ::testing::internal::CaptureStderr();
    // The name holds a raw escape byte, which a terminal would act on; the message must show it as
    // the four characters \x1B. The message comes from the opening itself, as nothing else is
    // called before the text is compared.
    auto source = OpenDiscSource("/nonexistent/sr\x1B[2J9");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "cd-vantor: the drive \"/nonexistent/sr\\x1B[2J9\" does not exist; no disc until it "
              "does\n");
}

}  // namespace
}  // namespace vantor
