// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fakes/FileSizeLimit.h"
#include "fakes/TempFolder.h"
#include "player/StoreLocation.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Checks where the store lives and how it gets there. StoreFolder picks the folder from the two
// values it is given, MakePrivateFolder makes it with its missing parents, and TakeOverStore
// copies a store found in the start folder into it, unless one is there already. The tests work on
// temporary folders and compare paths, modes, bytes and the exact texts of reasons and log lines,
// so a change of wording has to be made here too.
constexpr const char* kStore = "cd-vantor.dat";

TEST(StoreFolder, FollowsTheXdgBaseDirectoryRules) {
    const struct {
        const char* name;
        // Passed as arguments, not read from the environment, so a case can tell unset (nullptr)
        // from empty without changing variables for the whole process.
        const char* xdgDataHome;
        const char* home;
        fs::path folder;
    } cases[] = {
        {"XDG_DATA_HOME wins", "/data", "/home/u", "/data/cd-vantor"},
        {"unset: ~/.local/share", nullptr, "/home/u", "/home/u/.local/share/cd-vantor"},
        {"empty counts as unset", "", "/home/u", "/home/u/.local/share/cd-vantor"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/u",
         "/home/u/.local/share/cd-vantor"},
        {"a trailing slash changes nothing", "/data/", "/home/u", "/data/cd-vantor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Normalised first, so the comparison is about the folder meant and not about how its
        // separators were written.
        EXPECT_EQ(StoreFolder(c.xdgDataHome, c.home).lexically_normal(), c.folder);
    }
}

TEST(StoreFolder, WithoutAnAbsoluteHomeTakesTheUserDatabasesHome) {
    // The cast gives the list one element type: a bare nullptr has a type of its own, and the
    // braced list could not be deduced from it together with string literals.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(home ? home : "unset");
        const fs::path folder = StoreFolder(nullptr, home);
        ASSERT_FALSE(folder.empty());
        // The home comes from the machine's user database and differs from one to the next, so
        // only the shape is checked: an absolute path ending in share/cd-vantor.
        EXPECT_TRUE(folder.is_absolute());
        EXPECT_EQ(folder.filename(), "cd-vantor");
        EXPECT_EQ(folder.parent_path().filename(), "share");
    }
}

TEST(MakePrivateFolder, MakesTheFolderAndItsParentsForTheOwnerOnly) {
    TempFolder root;
    constexpr auto kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    // Set to 0755 on purpose: a call that tightened folders it did not make would turn this into
    // 0700 and be caught by the last check.
    fs::permissions(root.path(), kOpen);
    const fs::path folder = root.path() / "a" / "b" / "cd-vantor";
    EXPECT_TRUE(MakePrivateFolder(folder).ok());
    // Each level is looked at, since a parent made with the usual wider mode would not show from
    // the last folder alone.
    for (const fs::path& made : {root.path() / "a", root.path() / "a" / "b", folder}) {
        SCOPED_TRACE(made.string());
        ASSERT_TRUE(fs::is_directory(made));
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_TRUE(MakePrivateFolder(folder).ok()) << "an existing folder is fine";
    EXPECT_TRUE(MakePrivateFolder({}).ok()) << "no folder: the current one";
    // Folders that were there keep their permissions.
    EXPECT_EQ(fs::status(root.path()).permissions() & fs::perms::all, kOpen);
}

TEST(MakePrivateFolder, SaysWhyAFolderCannotBeMade) {
    TempFolder root;
    root.write("file", "x");
    // Two failures with different texts: here a parent is a file, so making the folder fails and
    // the system's reason is given; further down the path itself is a file, which has its own
    // wording and failure kind.
    const Status inAFile = MakePrivateFolder(root.path() / "file" / "cd-vantor");
    ASSERT_FALSE(inAFile.ok());
    EXPECT_EQ(inAFile.reason(), "the folder " + (root.path() / "file" / "cd-vantor").string() +
                                    " cannot be made (Not a directory)");
    const Status aFile = MakePrivateFolder(root.path() / "file");
    ASSERT_FALSE(aFile.ok());
    EXPECT_EQ(aFile.reason(), (root.path() / "file").string() + " is not a folder");
    EXPECT_EQ(aFile.failure(), Failure::NotRegularFile);
}

// The setting of one takeover: the start folder with the old store, the data folder, and the log.
// The store's folder is only a path here, so a run has to make it unless the test did.
struct TakeOver {
    TempFolder start;
    TempFolder data;
    // Built from data.path(), so data has to be declared above it: members are initialised in the
    // order of their declaration.
    fs::path storeFolder = data.path() / "share" / "cd-vantor";
    // Collects the text of all runs, so a test that runs twice empties it in between.
    std::ostringstream log;

    bool run() { return TakeOverStore(start.path(), storeFolder, log); }
};

TEST(TakeOverStore, CopiesTheStartFoldersStoreByteForByteOnceAndSaysSo) {
    TakeOver t;
    // Mixed line ends and no end on the last line: a copy made by reading and saving the lines
    // would even these out, so only a copy of the bytes passes.
    const std::string bytes = "47:33:12  5- 3-12\r\n11:11:11  1- 2\n22:22:22 10";
    t.start.write(kStore, bytes);

    EXPECT_TRUE(t.run());
    std::ifstream in(t.storeFolder / kStore, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(t.start.read(kStore), bytes) << "the old file stays";
    EXPECT_EQ(t.log.str(), "cd-vantor: the play orders remembered in " +
                               (t.start.path() / kStore).string() + " are kept in " +
                               (t.storeFolder / kStore).string() + " from now on\n");
    EXPECT_EQ(fs::status(t.storeFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    // Nothing but the store: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.storeFolder), fs::directory_iterator()), 1);

    // The next start finds a store in the data folder and leaves it, even when the start
    // folder's has changed since.
    t.start.write(kStore, "99:99:99  1\r\n");
    t.log.str("");
    // False means that nothing was taken over, which is not a failure here: the log stays empty as
    // well.
    EXPECT_FALSE(t.run());
    std::ifstream again(t.storeFolder / kStore, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes);
    EXPECT_EQ(t.log.str(), "");
}

TEST(TakeOverStore, LeavesEverythingAloneWhenThereIsNothingToTakeOver) {
    const struct {
        const char* name;
        void (*prepare)(TakeOver&);
    } cases[] = {
        {"no store in the start folder", [](TakeOver&) {}},
        {"a folder named like the store",
         [](TakeOver& t) { fs::create_directory(t.start.path() / kStore); }},
        // Never opened: an open would wait for a writer.
        {"a pipe named like the store",
         [](TakeOver& t) { ::mkfifo((t.start.path() / kStore).c_str(), 0600); }},
        {"a link to /dev/null named like the store",
         [](TakeOver& t) { fs::create_symlink("/dev/null", t.start.path() / kStore); }},
        {"the data folder has a store already",
         [](TakeOver& t) {
             t.start.write(kStore, "11:11:11  1\r\n");
             // An output stream makes the file but not its folder, so the folder has to be there
             // first.
             fs::create_directories(t.storeFolder);
             std::ofstream(t.storeFolder / kStore, std::ios::binary) << "22:22:22  2\r\n";
         }},
        {"the data folder's store is empty",
         [](TakeOver& t) {
             t.start.write(kStore, "11:11:11  1\r\n");
             fs::create_directories(t.storeFolder);
             // Creates a file of no bytes. It still counts as a store: being there decides, not
             // what it holds, so an emptied store is not filled again from the old one.
             std::ofstream(t.storeFolder / kStore, std::ios::binary);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TakeOver t;
        c.prepare(t);
        // Taken before the run, so one set of checks fits both kinds of case: where there was no
        // store none may appear, and where there was one its bytes must stay.
        const bool hadStore = fs::exists(t.storeFolder / kStore);
        std::string before;
        if (hadStore) {
            std::ifstream in(t.storeFolder / kStore, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_FALSE(t.run());
        EXPECT_EQ(t.log.str(), "");
        EXPECT_EQ(fs::exists(t.storeFolder / kStore), hadStore);
        if (hadStore) {
            std::ifstream in(t.storeFolder / kStore, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        }
    }
}

TEST(TakeOverStore, SaysWhyWhenTheDataFolderCannotBeMadeAndTriesAgainNextTime) {
    TakeOver t;
    t.start.write(kStore, "11:11:11  1\r\n");
    t.data.write("share", "a file where the folder should be");

    EXPECT_FALSE(t.run());
    // The reason from MakePrivateFolder stands in brackets inside the log line, so its text is
    // fixed in two tests.
    EXPECT_EQ(t.log.str(), "cd-vantor: the play orders remembered in " +
                               (t.start.path() / kStore).string() +
                               " could not be taken over (the folder " + t.storeFolder.string() +
                               " cannot be made (Not a directory))\n");

    // With the file out of the way the same call goes through: a failed run leaves nothing behind
    // that would stop a later one.
    fs::remove(t.data.path() / "share");
    t.log.str("");
    EXPECT_TRUE(t.run());
    EXPECT_TRUE(fs::exists(t.storeFolder / kStore));
}

TEST(TakeOverStore, CopyCutShortByAFullDiskIsNotTakenForAStore) {
    TakeOver t;
    // Longer than the store's lock file, which is written first.
    std::string bytes;
    for (int disc = 10; disc < 30; ++disc) bytes += std::to_string(disc) + ":33:12  5- 3-12\r\n";
    t.start.write(kStore, bytes);
    {
        // Twenty lines of 19 bytes make 380, and the limit is 376, so the copy breaks off in its
        // last line, when it already looks like a good store.
        FileSizeLimit limit(bytes.size() - 4);
        EXPECT_FALSE(t.run());
    }
    // A cut-off copy under the store's name would be found at the next start and left alone as an
    // existing store, and the remaining lines would never be taken over.
    EXPECT_FALSE(fs::exists(t.storeFolder / kStore));
    // The folder itself was made before the copy failed and stays; it only has to be empty.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.storeFolder), fs::directory_iterator()), 0)
        << "no temporary file is left";
    EXPECT_EQ(t.log.str(), "cd-vantor: the play orders remembered in " +
                               (t.start.path() / kStore).string() + " could not be taken over (" +
                               (t.storeFolder / kStore).string() +
                               ": it cannot be written (File too large))\n");

    EXPECT_TRUE(t.run()) << "tried again at the next start";
}

}  // namespace
}  // namespace vantor
