// SPDX-License-Identifier: GPL-3.0-or-later
// The disc in the drive is whatever the image's files are now: which changes make another disc,
// which leave the same one, and when the files are looked at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeFileWatch.h"
#include "fakes/ImageFolder.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using vantor::discfiles::kOneTrack;
using vantor::discfiles::PatternFrame;
using vantor::discfiles::PatternFrames;
using vantor::discfiles::SoundFileBytes;

// A sheet of `tracks` tracks of one second each on "a.bin".
std::string Sheet(int tracks) {
    // Track t starts at second t - 1, so at frame (t - 1) * 75: Sheet(3) gives 0, 75 and 150. The
    // last track runs on to the end of a.bin, whatever its length. The numbers are written with
    // one digit after a fixed 0, so tracks must be at most 9.
    std::string text = "FILE \"a.bin\" BINARY\n";
    for (int t = 1; t <= tracks; ++t) {
        text += "  TRACK 0" + std::to_string(t) + " AUDIO\n    INDEX 01 00:0" +
                std::to_string(t - 1) + ":00\n";
    }
    return text;
}

// The disc in the drive is whatever the files are now.
class ImageChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 300 frames are four seconds, long enough for the start of each track in the sheets used
        // here.
        folder_.write("a.bin", PatternFrames(1, 300));
        folder_.write("disc.cue", Sheet(2));
    }
    TempFolder folder_;
    // The disc writes its complaints here. As a member it outlives the discs, which are locals of
    // the test bodies.
    std::ostringstream messages_;
};

TEST_F(ImageChangeTest, UnchangedFilesAreTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    const auto first = disc.layout();
    for (int i = 0; i < 3; ++i) {
        // Each call to layout() is also a look at the files, so this makes three more looks, and
        // none of them may count as a new disc.
        EXPECT_EQ(disc.layout(), first);
    }
    EXPECT_EQ(disc.generation(), 0u);
}

void Touch(const std::string& path) {
    // Moved on from the file's own time by two seconds, so the time surely differs even where the
    // file system keeps it coarsely. Bytes, size and inode stay.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
}

TEST_F(ImageChangeTest, TouchingTheFilesIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    const auto first = disc.layout();
    ASSERT_TRUE(first.has_value());
    // The bin and the sheet are touched one at a time with a look after each, so each is judged
    // alone.
    Touch(folder_.path("a.bin"));
    EXPECT_EQ(disc.layout(), first);
    Touch(folder_.path("disc.cue"));
    EXPECT_EQ(disc.layout(), first);
    EXPECT_EQ(disc.generation(), 0u);
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(ImageChangeTest, SameBytesCopiedOverInPlaceIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    folder_.write("a.bin", PatternFrames(1, 300));  // truncates and writes: the same inode
    folder_.write("disc.cue", Sheet(2));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 0u);

    std::vector<std::byte> frame(kBytesPerFrame);
    // The last frame, 299, is read after the rewrite to show that the disc that stayed the same
    // can still be read to its end.
    ASSERT_TRUE(disc.read(299, 1, frame.data()));
    EXPECT_TRUE(frame == PatternFrame(1, 299));
}

TEST_F(ImageChangeTest, SheetSavedUnchangedAsANewFileIsTheSameDisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    // The sheet gets a new inode here and is still the same, as its text is what counts. A bin is
    // judged otherwise: an identical copy under a new inode makes another disc, as the table below
    // has it.
    folder_.replace("disc.cue", Sheet(2));
    EXPECT_TRUE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 0u);
}

// What makes another disc of the image, with the disc it must then be: the next look gives it,
// and the generation moves once (the drive holds the change until the window has seen it).
struct NewDiscCase {
    const char* name;
    std::function<void(const TempFolder&)> change;
    // Counted in frames, 75 to the second, as is endFrame, which is one past the last frame.
    std::vector<std::int64_t> trackStarts;
    std::int64_t endFrame;
};

TEST_F(ImageChangeTest, AnotherDiscIsTheNewDiscAtTheNextLook) {
    const NewDiscCase cases[] = {
        {"sheet replaced with another layout",
         [](const TempFolder& folder) { folder.replace("disc.cue", Sheet(3)); },
         {0, 75, 150},
         300},
        {"sheet rewritten in place, a new layout of the same size",
         [](const TempFolder& folder) {
             // rfind picks the index of track 2, and the new time is as long as the old, so the
             // sheet keeps its size and inode and just its text tells. Track 2 moves from frame 75
             // to 2 * 75 = 150.
             std::string moved = Sheet(2);
             moved.replace(moved.rfind("00:01:00"), 8, "00:02:00");
             folder.write("disc.cue", moved);
         },
         {0, 150},
         300},
        {"bin rewritten in place, longer",
         [](const TempFolder& folder) { folder.write("a.bin", PatternFrames(2, 400)); },
         {0, 75},
         400},
        {"an identical copy put in place of the bin (another inode)",
         [](const TempFolder& folder) { folder.replace("a.bin", PatternFrames(1, 300)); },
         {0, 75},
         300},
        {"bin of another size with the same layout (its last sector is padded)",
         [](const TempFolder& folder) {
             // Four bytes short of 300 whole frames: the last one is filled up, so the layout
             // comes out equal to the old one, and the bin's size is what makes it another disc.
             auto bytes = PatternFrames(1, 300);
             bytes.resize(bytes.size() - 4);
             folder.write("a.bin", bytes);
         },
         {0, 75},
         300},
    };
    for (const NewDiscCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and disc, which hide the fixture's, so the generation
        // starts from 0 every time.
        TempFolder folder;
        folder.write("a.bin", PatternFrames(1, 300));
        folder.write("disc.cue", Sheet(2));
        std::ostringstream messages;
        ImageDisc disc(folder.path("disc.cue"), messages);
        ASSERT_TRUE(disc.layout().has_value());

        c.change(folder);
        // The first look finds the change; the second finds the files as the first left them, so
        // the generation must stay at 1 and not go up again.
        for (int look = 0; look < 2; ++look) {
            const auto layout = disc.layout();
            ASSERT_TRUE(layout.has_value()) << disc.problem();
            EXPECT_EQ(layout->trackStarts, c.trackStarts);
            EXPECT_EQ(layout->endFrame, c.endFrame);
            EXPECT_EQ(disc.generation(), 1u);
        }
        EXPECT_EQ(disc.problem(), "");
        // A change to another readable disc is no trouble, so nothing is said about it.
        EXPECT_EQ(messages.str(), "");
    }
}

TEST_F(ImageChangeTest, NewDiscIsReadFromItsNewFile) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    folder_.write("a.bin", PatternFrames(2, 400));
    disc.layout();
    ASSERT_EQ(disc.layout()->endFrame, 400);
    std::vector<std::byte> frame(kBytesPerFrame);
    // Frame 399 lies past the old end of 300, so it can come from the new file alone.
    ASSERT_TRUE(disc.read(399, 1, frame.data()));
    EXPECT_TRUE(frame == PatternFrame(2, 399));
}

TEST(ImageReadFailureTest, FileThatFailsToDecodeTakesTheDiscAwayUntilItChanges) {
    TempFolder folder;
    // 20 * 75 frames are twenty seconds, packed as FLAC so that damaged bytes make decoding fail;
    // in a raw bin they would just be other sound.
    folder.write("a.flac", SoundFileBytes(PatternFrames(1, 20 * 75)));
    folder.write("disc.cue", std::string("FILE \"a.flac\" WAVE\n") + kOneTrack);
    std::ostringstream messages;
    ImageDisc disc(folder.path("disc.cue"), messages);
    ASSERT_TRUE(disc.layout().has_value());

    // Garbage over the middle of the file, in place: its header stays good.
    {
        // Opened for reading and writing, so the file is not truncated. The 20000 bytes start at
        // its middle, so it must be at least 40000 bytes long, or they would run past its end and
        // change its size.
        std::fstream file(folder.path("a.flac"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(
            static_cast<std::streamoff>(std::filesystem::file_size(folder.path("a.flac")) / 2));
        const std::string garbage(20000, '\x55');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ASSERT_TRUE(disc.layout().has_value());  // the same file of the same size
    // A look compares the file and its size, not its sound, so the damage goes unseen until it is
    // read.
    EXPECT_EQ(disc.generation(), 0u);

    std::vector<std::byte> frames(75 * kBytesPerFrame);
    bool failed = false;
    // Reads a second at a time from the start and stops at the first failure. Which read fails is
    // left open, as that depends on where the damaged bytes fall in the sound.
    for (std::int64_t at = 0; at < 20 * 75 && !failed; at += 75) {
        failed = !disc.read(at, 75, frames.data());
    }
    ASSERT_TRUE(failed);
    // The failed read has taken the disc away, though the file would still open: the layout is
    // gone and the generation has moved from 0 to 1.
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    EXPECT_THAT(disc.problem(), StartsWith(folder.path("disc.cue") + ": cannot read \"a.flac\": "));
    EXPECT_THAT(messages.str(), HasSubstr(disc.problem()));
    // Looking again at the same damaged file must not bring the disc back, or it would come and go
    // with each failing read.
    EXPECT_FALSE(disc.layout().has_value());

    folder.write("a.flac", SoundFileBytes(PatternFrames(1, 20 * 75)));
    ASSERT_TRUE(disc.layout().has_value());
    // Two moves in all: one when the disc went, one when the rewritten file brought it back.
    EXPECT_EQ(disc.generation(), 2u);
    ASSERT_TRUE(disc.read(10 * 75, 75, frames.data()));
}

TEST_F(ImageChangeTest, FileRemovedThenBackIsNoDiscThenADisc) {
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    ASSERT_TRUE(disc.layout().has_value());
    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_FALSE(disc.layout().has_value());
    EXPECT_EQ(disc.generation(), 1u);
    // The 1 is the line of the sheet that names the missing file.
    EXPECT_THAT(messages_.str(), HasSubstr(":1: cannot open \"a.bin\""));
    EXPECT_FALSE(disc.layout().has_value());
    // A second look at a disc that is still missing is no further change. The generation moves
    // when the disc goes (1) and when it comes back (2).
    EXPECT_EQ(disc.generation(), 1u);

    folder_.write("a.bin", PatternFrames(1, 300));
    EXPECT_EQ(disc.layout()->endFrame, 300);
    EXPECT_EQ(disc.generation(), 2u);
}

TEST_F(ImageChangeTest, SheetAppearingIsADisc) {
    std::filesystem::remove(folder_.path("disc.cue"));
    ImageDisc disc(folder_.path("disc.cue"), messages_);
    EXPECT_FALSE(disc.layout().has_value());
    folder_.write("disc.cue", Sheet(2));
    EXPECT_EQ(disc.layout()->trackCount(), 2);
    // Starting with no disc is generation 0, so the sheet's appearance is the first change.
    EXPECT_EQ(disc.generation(), 1u);
}

// The files are looked at when their watch tells of a change, and whenever it may not have seen
// one: right after the image was read, and after the sheet came to name other files.
class WatchedImageTest : public ImageChangeTest {
protected:
    std::unique_ptr<ImageDisc> open() {
        // The fake works on watch_, so a test tells the disc of a change by setting watch_.changes
        // and finds the paths it was given in watch_.watched.
        return std::make_unique<ImageDisc>(folder_.path("disc.cue"), messages_,
                                           std::make_unique<FakeFileWatch>(watch_));
    }
    FakeFileWatch::State watch_;
};

TEST_F(WatchedImageTest, FilesAreLookedAtOnlyWhenTheWatchTellsOfAChange) {
    auto disc = open();
    // The paths are handed over when the disc is made, before the first layout(): the sheet first,
    // then the file it names.
    EXPECT_EQ(watch_.watched,
              (std::vector<std::string>{folder_.path("disc.cue"), folder_.path("a.bin")}));
    // Uses up the one look that is made without being told. Without this call the next layout()
    // would find the removed file by itself and the silence would prove nothing.
    ASSERT_TRUE(disc->layout().has_value());

    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_TRUE(disc->layout().has_value()) << "nothing told, nothing looked at";
    watch_.changes = true;
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->generation(), 1u);
}

TEST_F(WatchedImageTest, UnchangedSinceLookIsWhatTheWatchTellsAndAToldChangeStaysOwed) {
    auto disc = open();
    EXPECT_FALSE(disc->unchangedSinceLook()) << "the files are looked at once after the reading";
    ASSERT_TRUE(disc->layout().has_value());
    EXPECT_TRUE(disc->unchangedSinceLook());

    std::filesystem::remove(folder_.path("a.bin"));
    watch_.changes = true;
    EXPECT_FALSE(disc->unchangedSinceLook());
    // The disc has to remember what the watch told, since asking must not lose a change. The look
    // in layout() is what settles it.
    EXPECT_FALSE(disc->unchangedSinceLook()) << "the watch told it once; it is still owed";
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->generation(), 1u);
}

TEST_F(WatchedImageTest, ChangeBeforeTheWatchBeganIsSeenAtTheFirstLook) {
    auto disc = open();
    // Removed after the image was read, with nothing told. The first look goes to the files all
    // the same, which covers a change made between the reading and the start of the watch.
    std::filesystem::remove(folder_.path("a.bin"));
    EXPECT_FALSE(disc->layout().has_value());
}

TEST_F(WatchedImageTest, FilesTheSheetComesToNameAreWatchedAndLookedAtOnceMore) {
    folder_.write("b.bin", PatternFrames(2, 300));
    auto disc = open();
    ASSERT_TRUE(disc->layout().has_value());
    std::string sheet = Sheet(2);
    sheet.replace(sheet.find("a.bin"), 5, "b.bin");
    folder_.replace("disc.cue", sheet);
    // The fake sees no files itself, so the replaced sheet has to be announced by hand.
    watch_.changes = true;
    // The new disc, after the look of the drive's tray open.
    std::optional<DiscLayout> layout;
    // The first look may give an empty drive in place of the new disc, so a second is allowed; the
    // loop ends as soon as there is a layout.
    for (int look = 0; look < 2 && !layout; ++look) layout = disc->layout();
    ASSERT_TRUE(layout.has_value()) << disc->problem();
    // a.bin is no longer named by the sheet, so it is no longer watched.
    EXPECT_EQ(watch_.watched,
              (std::vector<std::string>{folder_.path("disc.cue"), folder_.path("b.bin")}));

    // Gone as the new file came to be watched: nothing is told of it.
    std::filesystem::remove(folder_.path("b.bin"));
    // watch_.changes is not set for this removal. It is found because a new set of files is owed
    // one look of its own, just as after the first reading.
    EXPECT_FALSE(disc->layout().has_value());
}

}  // namespace
}  // namespace vantor
