// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's word on an image's files: every change at a watched path, to the file or to a
// folder on the way to it, is told at the next look, and nothing else is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "disc/FileWatch.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// In the folder: album/disc.cue, album/track.bin (also real/hard.bin, a hard link), album/other.bin
// beside them, album/linked.bin (a symbolic link to real/target.bin) and up/album/track.bin. The
// watch is on `watched` (names in the folder).
struct WatchCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    const char* name;
    // Names relative to the test's folder; a name may stand for a file, or a whole folder, that
    // does not exist yet.
    std::vector<std::string> watched;
    // Runs once the watch has begun and has been found quiet, so what it does is the one thing the
    // next look can tell of.
    std::function<void(const TempFolder&)> change;
    bool told;
};

// GoogleTest prints a parameter with this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const WatchCase& c) {
    return out << c.name;
}

// Adds to the file in place, so it keeps its inode and its other links see the bytes too. The
// stream is a temporary and is closed before the function returns, so the whole change has
// happened by the next look.
void Append(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// The constructor builds a new tree for each case, and the test body makes its watch afterwards,
// so the building is no change to the watch and no case sees what another one did.
class FileWatchTest : public ::testing::TestWithParam<WatchCase> {
protected:
    FileWatchTest() {
        fs::create_directories(folder.path() / "album");
        fs::create_directories(folder.path() / "real");
        fs::create_directories(folder.path() / "up/album");
        folder.write("up/album/track.bin", std::string(2352, 'u'));
        folder.write("album/disc.cue", "FILE \"track.bin\" BINARY\n");
        folder.write("album/track.bin", std::string(2352, 'a'));
        folder.write("album/other.bin", std::string(2352, 'o'));
        folder.write("real/target.bin", std::string(2352, 't'));
        fs::create_symlink(folder.path() / "real/target.bin", folder.path() / "album/linked.bin");
        // One inode under two names: a write through real/hard.bin changes album/track.bin though
        // nothing happens in album itself. A watch on the folder alone would miss it.
        fs::create_hard_link(folder.path() / "album/track.bin", folder.path() / "real/hard.bin");
    }

    std::vector<std::string> paths(const std::vector<std::string>& names) const {
        std::vector<std::string> all;
        all.reserve(names.size());
        for (const std::string& name : names) all.push_back(folder.path(name));
        return all;
    }

    TempFolder folder;
};

TEST_P(FileWatchTest, ChangeIsToldAtTheNextLookAndOnlyThen) {
    const WatchCase& c = GetParam();
    InotifyWatch watch;
    watch.watch(paths(c.watched));
    // Stops here if a path could not be watched, so that this does not show up later as a wrong
    // answer from changed().
    ASSERT_TRUE(watch.watchesAll());
    // Shows that neither building the tree nor setting up the watch counts as a change.
    EXPECT_FALSE(watch.changed()) << "before any change";

    c.change(folder);
    EXPECT_EQ(watch.changed(), c.told);
    // The look before must have used up the whole change, even one that raises several kernel
    // events, such as a file opened, written and closed.
    EXPECT_FALSE(watch.changed()) << "told once";
}

const WatchCase kCases[] = {
    {"Nothing", {"album/disc.cue", "album/track.bin"}, [](const TempFolder&) {}, false},
    {"TheFileReadThrough",
     {"album/track.bin"},
     [](const TempFolder& f) { EXPECT_EQ(f.read("album/track.bin").size(), 2352u); },
     false},
    {"BytesAdded",
     {"album/track.bin"},
     [](const TempFolder& f) { Append(f.path("album/track.bin"), "more"); },
     true},
    {"CutShort",
     {"album/track.bin"},
     [](const TempFolder& f) { fs::resize_file(f.path("album/track.bin"), 100); },
     true},
    {"Touched",
     {"album/disc.cue"},
     [](const TempFolder& f) {
         // Null times set both of the file's times to now, with its bytes left alone. A failed
         // ASSERT leaves just this lambda; the test goes on.
         ASSERT_EQ(::utimensat(AT_FDCWD, f.path("album/disc.cue").c_str(), nullptr, 0), 0);
     },
     true},
    {"ItsModeChanged",
     {"album/track.bin"},
     [](const TempFolder& f) { fs::permissions(f.path("album/track.bin"), fs::perms::owner_read); },
     true},
    {"Removed",
     {"album/disc.cue", "album/track.bin"},
     [](const TempFolder& f) { fs::remove(f.path("album/track.bin")); },
     true},
    {"AnotherFileRenamedOverIt",
     {"album/track.bin"},
     [](const TempFolder& f) { f.replace("album/track.bin", std::string(2352, 'b')); },
     true},
    {"RenamedAway",
     {"album/track.bin"},
     [](const TempFolder& f) { fs::rename(f.path("album/track.bin"), f.path("album/gone.bin")); },
     true},
    {"ItsFolderRenamed",
     {"album/track.bin"},
     [](const TempFolder& f) { fs::rename(f.path("album"), f.path("elsewhere")); },
     true},
    {"TheFolderAboveItsFolderRenamed",
     {"up/album/track.bin"},
     [](const TempFolder& f) { fs::rename(f.path("up"), f.path("down")); },
     true},
    {"AMissingFileCreated",
     {"album/missing.bin"},
     [](const TempFolder& f) { f.write("album/missing.bin", "x"); },
     true},
    {"AMissingFolderCreated",
     {"new/disc.cue"},
     [](const TempFolder& f) { fs::create_directories(f.path() / "new"); },
     true},
    {"ANeighbourWrittenCreatedAndRemoved",
     {"album/disc.cue", "album/track.bin"},
     [](const TempFolder& f) {
         // All of this happens in the folder that holds both watched files, so the kernel may
         // report it there; the watch has to sort events by name and drop those of other.bin and
         // new.bin.
         Append(f.path("album/other.bin"), "x");
         f.write("album/new.bin", "x");
         fs::remove(f.path("album/new.bin"));
         fs::remove(f.path("album/other.bin"));
     },
     false},
    {"ALinkedFilesTargetWritten",
     {"album/linked.bin"},
     [](const TempFolder& f) { Append(f.path("real/target.bin"), "x"); },
     true},
    {"ALinkedFilesTargetReplacedWhereItLives",
     {"album/linked.bin"},
     [](const TempFolder& f) { f.replace("real/target.bin", std::string(2352, 'c')); },
     true},
    {"TheLinkedTargetsFolderRenamed",
     {"album/linked.bin"},
     [](const TempFolder& f) { fs::rename(f.path("real"), f.path("real2")); },
     true},
    {"TheLinkPointedElsewhere",
     {"album/linked.bin"},
     [](const TempFolder& f) {
         // The new link is made under another name and renamed over the old one, so linked.bin is
         // never missing; it just leads to another file from then on.
         fs::create_symlink(f.path("album/other.bin"), f.path("album/relink"));
         fs::rename(f.path("album/relink"), f.path("album/linked.bin"));
     },
     true},
    {"WrittenThroughAHardLinkInAnotherFolder",
     {"album/track.bin"},
     [](const TempFolder& f) { Append(f.path("real/hard.bin"), "x"); },
     true},
};

// The case's name ends the test's name, as in
// Changes/FileWatchTest.ChangeIsToldAtTheNextLookAndOnlyThen/BytesAdded, so a single case can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(Changes, FileWatchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WatchCase>& p) { return p.param.name; });

TEST(FileWatch, WatchingAgainTellsOnlyWhatComesAfter) {
    TempFolder folder;
    folder.write("a.bin", "a");
    folder.write("b.bin", "b");
    InotifyWatch watch;
    watch.watch({folder.path("a.bin")});
    Append(folder.path("a.bin"), "x");
    // A new call replaces the watched paths and drops what was seen but not yet told; without the
    // latter, the change to a.bin would be told as one of b.bin.
    watch.watch({folder.path("b.bin")});
    EXPECT_FALSE(watch.changed()) << "a.bin's change came before, and a.bin is watched no more";
    Append(folder.path("a.bin"), "x");
    EXPECT_FALSE(watch.changed());
    Append(folder.path("b.bin"), "x");
    EXPECT_TRUE(watch.changed());
}

TEST(FileWatch, WatchingTheSamePathsAgainForgetsWhatCameBefore) {
    TempFolder folder;
    folder.write("a.bin", "a");
    InotifyWatch watch;
    // In the first round nothing is watched yet when the bytes are added. In the later rounds the
    // watch of the round before is still live and has seen them, so watch() must throw that away
    // though the path stays the same.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Append(folder.path("a.bin"), "x");
        watch.watch({folder.path("a.bin")});
        ASSERT_TRUE(watch.watchesAll());
        EXPECT_FALSE(watch.changed()) << "the change came before this watch";
        Append(folder.path("a.bin"), "x");
        EXPECT_TRUE(watch.changed());
    }
}

TEST(FileWatch, NothingWatchedYetIsAYes) {
    InotifyWatch watch;
    // With no watch there is no ground for saying that nothing changed, so the answer is the one
    // that makes the caller look for itself.
    EXPECT_TRUE(watch.changed());
}

}  // namespace
}  // namespace vantor
