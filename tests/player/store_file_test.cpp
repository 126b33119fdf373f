// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeMessageBoxes.h"
#include "fakes/FileSizeLimit.h"
#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"
#include "player/FileStore.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Runs FileStore on real files in temporary folders: a test puts a fixture or literal bytes in
// place, calls save and load, then compares what is on the disk, often down to the folder's names,
// so that a stray lock or new file shows too. Tests of lost saves also pass in a FakeMessageBoxes
// and compare the boxes it was given. The fixtures are found from this source's own path: the
// parent of the parent of tests/player/store_file_test.cpp is tests, which gives
// tests/fixtures/store.
const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "store";
constexpr const char* kStore = "cd-vantor.dat";

// The names in `folder`, so a test sees any file a save left beside the store.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    // A directory iterator gives names in no fixed order. The callers compare with a list of one
    // name, so no sorting is needed; a test expecting two names would have to sort first.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string Fixture(const std::string& name) {
    // Opened as binary so that line ends arrive as they are on the disk: the tests compare whole
    // contents, CR LF included.
    std::ifstream in(kFixtures / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One row of the table below: the store's starting bytes, the saves made on it, one load, and the
// exact bytes left at the end.
struct StoreCase {
    const char* name;
    const char* fixture;  // initial content of the store; nullptr: no file
    // The list carries its own leading space and is put straight after the key. Numbers are padded
    // to two places, so "47:33:12" with "  5- 3-12" becomes the line "47:33:12  5- 3-12", and a
    // list starting with 10 has one space in front, not two.
    std::vector<std::pair<std::string, std::string>> saves;  // key, list, in order
    std::string loadKey;
    std::string loaded;
    // Compared after the load as well as the saves, so a load that rewrote the store would be
    // noticed.
    std::string bytesAfter;
};

// A key with spaces in it, not shaped like the others: code that cut a line at its first space, or
// after eight characters, would not find it again. It has to stand before kCases, whose
// initialisation reads it.
const std::string kNoDisc = "The drive holds no audio disc";

// Together the rows fix the rules of a save: the disc's new line goes first, all its earlier lines
// go, the others keep their order, and each line ends in CR LF. A line belongs to a key only if
// the key is followed by a space or by the line's end, so "101:10:00" with an empty list still
// counts as that disc's line, while a line that goes on with ": with a reason" does not belong to
// the shorter text. A load takes the last matching line.
const StoreCase kCases[] = {
    {"first save creates the file with one line",
     nullptr,
     {{"47:33:12", "  5- 3-12"}},
     "47:33:12",
     "  5- 3-12",
     "47:33:12  5- 3-12\r\n"},
    {"a new list for a known disc goes first, the others keep their order",
     "three-discs.dat",
     {{"47:33:12", "  5- 3-12"}},
     "22:22:22",
     " 10-11",
     "47:33:12  5- 3-12\r\n11:11:11  1- 2\r\n22:22:22 10-11\r\n"},
    {"two saves of the same key leave one line",
     nullptr,
     {{"47:33:12", "  1"}, {"47:33:12", "  2- 3"}},
     "47:33:12",
     "  2- 3",
     "47:33:12  2- 3\r\n"},
    {"a missing file reads as empty and is created empty", nullptr, {}, "47:33:12", "", ""},
    {"a disc without a line reads as empty",
     "three-discs.dat",
     {},
     "99:99:99",
     "",
     "11:11:11  1- 2\r\n47:33:12  9\r\n22:22:22 10-11\r\n"},
    {"LF-only lines are read whole and rewritten with CR LF",
     "lf-only.dat",
     {{"22:22:22", " 10"}},
     "47:33:12",
     "  4- 6",
     "22:22:22 10\r\n11:11:11  1- 2\r\n47:33:12  4- 6\r\n"},
    {"a last line without a line end is read",
     "no-final-newline.dat",
     {},
     "47:33:12",
     "  4- 6",
     "11:11:11  1- 2\r\n47:33:12  4- 6"},
    {"a line with a comma stays one line",
     "comma-line.dat",
     {{"11:11:11", "  3"}},
     "33:33:33",
     "  1, 2- 3",
     "11:11:11  3\r\n33:33:33  1, 2- 3\r\n"},
    {"of two lines for one disc the later is read",
     "repeated-key.dat",
     {},
     "47:33:12",
     "  2",
     "47:33:12  1\r\n11:11:11  1- 2\r\n47:33:12  2\r\n"},
    {"a save drops every earlier line of its disc",
     "repeated-key.dat",
     {{"47:33:12", "  7"}},
     "47:33:12",
     "  7",
     "47:33:12  7\r\n11:11:11  1- 2\r\n"},
    {"a disc over 99 minutes saved twice has one line and reads back",
     "three-discs.dat",
     {{"101:10:00", "  5- 3"}, {"101:10:00", "  4"}},
     "101:10:00",
     "  4",
     "101:10:00  4\r\n11:11:11  1- 2\r\n47:33:12  9\r\n22:22:22 10-11\r\n"},
    {"a long key with an empty list is read as empty and replaced by the next save",
     nullptr,
     {{"101:10:00", ""}, {"101:10:00", " 12"}},
     "101:10:00",
     " 12",
     "101:10:00 12\r\n"},
    {"an error text as key is saved under one line",
     nullptr,
     {{kNoDisc, "  1"}, {kNoDisc, "  2"}},
     kNoDisc,
     "  2",
     kNoDisc + "  2\r\n"},
    {"a key is no key of a line that goes on past it without a space",
     "long-keys.dat",
     {{kNoDisc, "  3"}},
     "101:10:00",
     "  7",
     kNoDisc + "  3\r\n" + kNoDisc + ": with a reason  1\r\n101:10:00  7\r\n"},
};

TEST(FileStore, SavesAndLoadsFileFixtures) {
    for (const StoreCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Without a fixture the folder starts empty, and the store's name in the listing below
        // then comes from the save, or from the load alone in the row without saves.
        if (c.fixture)
            fs::copy_file(kFixtures / c.fixture, folder.path() / kStore);
        // One FileStore serves all the saves and the load of a row, so the rows with two saves
        // also show that the second one sees the first one's line.
        FileStore store(folder.path());
        for (const auto& [key, list] : c.saves) store.save(key, list);
        EXPECT_EQ(store.load(c.loadKey), c.loaded);
        EXPECT_EQ(folder.read(kStore), c.bytesAfter);
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{kStore});
    }
}

// The size is there to catch a limit on the number of lines or bytes: 600 lines are read back both
// one by key and all in order, and a save must carry all of them over.
TEST(FileStore, KeepsEveryLineOfALargeStore) {
    TempFolder folder;
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; i < 600; ++i) {
        char key[16];
        // i / 60 and i % 60 give 600 different keys, from "00:00:00" to "09:59:00". For i = 599
        // the key is "09:59:00" and the list is 599 % 9 + 1 = 6, which makes the line "09:59:00
        // 6".
        std::snprintf(key, sizeof key, "%02d:%02d:00", i / 60, i % 60);
        lines.push_back(std::string(key) + "  " + std::to_string(i % 9 + 1));
        bytes += lines.back() + "\r\n";
    }
    folder.write(kStore, bytes);
    FileStore store(folder.path());

    // The key takes eight characters, so substr(8) leaves the list with its leading spaces, just
    // as load returns it.
    EXPECT_EQ(store.load("09:59:00"), lines[599].substr(8));  // the 600th line
    EXPECT_EQ(store.StoreLines(), lines);

    store.save("77:77:77", " 12");
    // The key is new, so the old bytes must follow the new line unchanged.
    EXPECT_EQ(folder.read(kStore), "77:77:77 12\r\n" + bytes);
}

TEST(FileStore, StoreThatCannotBeCreatedReadsEmptyAndSavesNothing) {
    const struct {
        const char* name;
        // Plain function pointers are enough here, since the lambdas in the table capture nothing;
        // what they need comes in as the folder.
        void (*prepare)(const fs::path& folder);
        fs::path (*dataDir)(const fs::path& folder);
    } cases[] = {
        {"a folder in the file's place",
         [](const fs::path& folder) { fs::create_directory(folder / kStore); },
         [](const fs::path& folder) { return folder; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.prepare(folder.path());
        FileStore store(c.dataDir(folder.path()));
        EXPECT_EQ(store.load("47:33:12"), "");
        store.save("47:33:12", "  1");
        // The second load shows that a save that failed on the disk is not answered from memory
        // either: the list "  1" is gone.
        EXPECT_EQ(store.load("47:33:12"), "");
        EXPECT_TRUE(store.StoreLines().empty());
        // The folder in the store's place is still the only entry, so the failed save has left
        // neither a lock nor a new file.
        EXPECT_EQ(FolderNames(c.dataDir(folder.path())), std::vector<std::string>{kStore});
    }
}

TEST(FileStore, SaveMakesAMissingFolderForTheOwnerOnly) {
    TempFolder folder;
    const fs::path dataDir = folder.path() / "share" / "cd-vantor";
    FileStore store(dataDir);
    EXPECT_EQ(store.load("47:33:12"), "") << "a load makes no folder";
    // Checks the upper of the two missing folders: had the load made anything on the way down to
    // the data folder, "share" would be there.
    EXPECT_FALSE(fs::exists(folder.path() / "share"));

    store.save("47:33:12", "  1");
    EXPECT_EQ(store.load("47:33:12"), "  1");
    // Both levels were missing, and both must come out as 0700. Checking only the last one would
    // miss a parent made with wider permissions.
    EXPECT_EQ(fs::status(folder.path() / "share").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(fs::status(dataDir).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(FileStore, StoreInReadOnlyFolderReadsEmptyAndSavesNothing) {
    TempFolder folder;
    // The execute bit stays on, because without it names inside the folder could not be looked up
    // at all, and the test would be about an unreachable folder instead of a read-only one.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Tries a real creation instead of reading the permission bits, because the bits do not bind
    // root. The probe is removed again, so the folder is empty when the store gets it.
    const auto canCreateIn = [](const fs::path& dir) {
        const fs::path probe = dir / "probe";
        const bool created = std::ofstream(probe).is_open();
        if (created)
            fs::remove(probe);
        return created;
    };
    fs::path readOnly = folder.path();
    // Root creates files in any folder whatever its permissions, but not in /proc.
    if (canCreateIn(readOnly))
        readOnly = "/proc";
    // Asked again because the folder may have been changed to /proc just above; if that takes new
    // files too, there is nothing left to test with.
    if (canCreateIn(readOnly))
        GTEST_SKIP() << "no read-only folder to try";

    FileStore store(readOnly);
    EXPECT_EQ(store.load("47:33:12"), "");
    store.save("47:33:12", "  1");
    EXPECT_EQ(store.load("47:33:12"), "");
    EXPECT_FALSE(fs::exists(readOnly / kStore));
}

// A rename needs write permission on the folder, not on the file it replaces, so the system alone
// would let a save swap out a read-only store. The save has to look at the store's own mode and
// give up.
TEST(FileStore, ReadOnlyStoreIsReadButNeverReplaced) {
    TempFolder folder;
    folder.write(kStore, "47:33:12  9\r\n");
    fs::permissions(folder.path() / kStore, fs::perms::owner_read);
    FileStore store(folder.path());
    EXPECT_EQ(store.load("47:33:12"), "  9");
    store.save("47:33:12", "  1");
    EXPECT_EQ(folder.read(kStore), "47:33:12  9\r\n");
    EXPECT_FALSE(folder.exists(std::string(kStore) + ".new"));
}

// What a kill between writing a save's new file and renaming it over the store leaves: never read
// as the store, and removed at the next start (the first load, or a save). Names that a save
// never gives are the user's and stay.
TEST(FileStore, NewFileLeftByAKilledSaveIsNeverReadAndGoesAtTheNextStart) {
    const std::string base = kStore;
    // The names a save gives its new file: the store's name, a dot and six letters or digits.
    // These two must go.
    const std::vector<std::string> leftOvers = {base + ".Xq3mZp", base + ".000000"};
    // Near misses, each breaking the pattern in one way: five characters, seven, a short ending, a
    // dash for the dot, and another file's name in front.
    const std::vector<std::string> kept = {base + ".Xq3mZ", base + ".Xq3mZp1", base + ".bak",
                                           base + "-Xq3mZp", "other.dat.Xq3mZp"};
    // The cleaning up hangs on the first call, whichever it is, so each pass uses a new folder and
    // a new FileStore and makes just one call before looking.
    for (bool firstIsASave : {false, true}) {
        SCOPED_TRACE(firstIsASave ? "a save first" : "a load first");
        TempFolder folder;
        const std::string old = Fixture("three-discs.dat");
        folder.write(kStore, old);
        // The left-over files give disc 47:33:12 the list "  5- 3", while the store gives it "
        // 9", so the load below tells which file was read.
        for (const std::string& name : leftOvers) folder.write(name, "47:33:12  5- 3\r\n");
        for (const std::string& name : kept) folder.write(name, "47:33:12  5- 3\r\n");
        FileStore store(folder.path());
        if (firstIsASave) {
            store.save("11:11:11", "  4");
            EXPECT_EQ(folder.read(kStore), "11:11:11  4\r\n47:33:12  9\r\n22:22:22 10-11\r\n");
        } else {
            EXPECT_EQ(store.load("47:33:12"), "  9");
            EXPECT_EQ(folder.read(kStore), old);
        }
        for (const std::string& name : leftOvers) EXPECT_FALSE(folder.exists(name)) << name;
        for (const std::string& name : kept) EXPECT_TRUE(folder.exists(name)) << name;
    }
}

TEST(FileStore, SaveReplacesTheStoreByARenameSoAnOpenReaderKeepsTheOldContent) {
    TempFolder folder;
    const std::string old = Fixture("three-discs.dat");
    folder.write(kStore, old);
    // Opened before the save and read only after it. A store rewritten in place would show this
    // reader new or cut-off content; after a rename it still holds the old file.
    std::ifstream reader(folder.path() / kStore, std::ios::binary);
    struct stat before {};
    ASSERT_EQ(::stat((folder.path() / kStore).c_str(), &before), 0);

    FileStore store(folder.path());
    store.save("47:33:12", "  5- 3-12");

    struct stat after {};
    ASSERT_EQ(::stat((folder.path() / kStore).c_str(), &after), 0);
    // The open reader keeps the old file alive, so its inode number cannot be given to the new
    // one, and different numbers do mean different files.
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed over";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), old);
    EXPECT_EQ(folder.read(kStore), "47:33:12  5- 3-12\r\n11:11:11  1- 2\r\n22:22:22 10-11\r\n");
}

// The store is replaced by a new file, which would bring its own mode along, so the save has to
// carry the old mode over. 0660 is a telling choice: with a umask of 022, plain creation would
// give 0640 at most.
TEST(FileStore, SaveKeepsTheStoresPermissions) {
    TempFolder folder;
    folder.write(kStore, "47:33:12  9\r\n");
    constexpr auto kShared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::group_write;
    fs::permissions(folder.path() / kStore, kShared);
    FileStore store(folder.path());
    store.save("47:33:12", "  1");
    EXPECT_EQ(folder.read(kStore), "47:33:12  1\r\n");
    EXPECT_EQ(fs::status(folder.path() / kStore).permissions() & fs::perms::all, kShared);
}

TEST(FileStore, SaveThatCannotWriteItsNewContentLeavesTheStoreAsItWas) {
    TempFolder folder;
    const std::string old = Fixture("three-discs.dat");
    folder.write(kStore, old);
    FileStore store(folder.path());
    {
        // The old store has 45 bytes, so the limit is 49. The new line alone takes 55 (8 for the
        // key, 15 numbers of 3 each, 2 for the line end), so the new content cannot be written
        // whole. The limit ends with the block, before the checks.
        FileSizeLimit limit(old.size() + 4);
        store.save("47:33:12", "  5- 3-12- 1- 2- 4- 6- 7- 8- 9-10-11-13-14-15");
    }
    EXPECT_EQ(folder.read(kStore), old);
    EXPECT_EQ(store.load("47:33:12"), "  9");
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{kStore});
}

// Each way a save can be lost, with the reason its box gives.
struct LostSaveCase {
    const char* name;
    // Prepares the folder; returns the store's folder.
    fs::path (*prepare)(const TempFolder& folder);
    // A function and not a text, because the reason names paths in a temporary folder that exists
    // only once the case runs.
    std::string (*reason)(const fs::path& dataDir);
    rlim_t fileSizeLimit;  // 0: none
};

const LostSaveCase kLostSaves[] = {
    {"the store is marked read-only",
     [](const TempFolder& folder) {
         folder.write(kStore, "47:33:12  9\r\n");
         fs::permissions(folder.path() / kStore, fs::perms::owner_read);
         return folder.path();
     },
     [](const fs::path& dir) { return (dir / kStore).string() + ": it is marked read-only"; }, 0},
    {"a folder stands in the store's place",
     [](const TempFolder& folder) {
         fs::create_directory(folder.path() / kStore);
         return folder.path();
     },
     [](const fs::path& dir) { return (dir / kStore).string() + ": it is a folder"; }, 0},
    {"the store's folder cannot be made",
     [](const TempFolder& folder) {
         // A plain file named "share" stands where a parent folder is needed, so making the folder
         // below it fails with "Not a directory". The reason names the whole folder wanted, not
         // the part in the way.
         folder.write("share", "a file where the folder should be");
         return folder.path() / "share" / "cd-vantor";
     },
     [](const fs::path& dir) {
         return "the folder " + dir.string() + " cannot be made (Not a directory)";
     },
     0},
    {"the disc is full",
     [](const TempFolder& folder) {
         // Room for the lock file (some tens of bytes), not for the store's new content.
         std::string lines;
         // Nine lines of 13 bytes make 117, just under the limit of 128. The first save in the
         // test adds 25 and the second 16, giving 142 and 133, so both are lost.
         for (int disc = 10; disc < 19; ++disc) lines += std::to_string(disc) + ":33:12  9\r\n";
         folder.write(kStore, lines);
         return folder.path();
     },
     [](const fs::path& dir) {
         return (dir / kStore).string() + ": it cannot be written (File too large)";
     },
     128},
};

TEST(FileStore, FirstLostSaveOfARunSaysOnceThatNewOrdersCannotBeKeptAndWhy) {
    for (const LostSaveCase& c : kLostSaves) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Must come before the limit is set below, because preparing the folder writes files of
        // its own.
        const fs::path dataDir = c.prepare(folder);
        FakeMessageBoxes boxes;
        FileStore store(dataDir, &boxes);
        {
            // Optional, so that the limit holds only in the case that asks for one and ends before
            // the boxes are compared.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit != 0)
                limit.emplace(c.fileSizeLimit);
            store.save("47:33:12", "  1- 2- 3- 4- 5");
            // A second lost save, for another disc. The comparison below is with a list of one
            // box, so a box for each lost save, or for each disc, would fail it.
            store.save("11:11:11", "  2- 1");
        }
        EXPECT_EQ(
            boxes.shown,
            (std::vector<FakeMessageBoxes::Box>{
                {"New play orders cannot be kept: " + c.reason(dataDir) + ".", kDefaultTitle}}));
    }
}

TEST(FileStore, SavesThatAreKeptSayNothing) {
    TempFolder folder;
    FakeMessageBoxes boxes;
    // The folder does not exist yet: having to make it is a normal part of the first save and no
    // reason for a box.
    FileStore store(folder.path() / "new-folder", &boxes);
    store.save("47:33:12", "  1");
    store.save("47:33:12", "  2");
    EXPECT_EQ(store.load("47:33:12"), "  2");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(FileStore, EmptyFolderMeansTheCurrentFolder) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the test ends.
    // Later tests may need that: kFixtures is relative if the compiler was given a relative path,
    // and the temporary folder is about to go.
    fs::current_path(folder.path());
    {
        FileStore store;
        store.save("47:33:12", "  5");
    }
    fs::current_path(before);
    EXPECT_EQ(folder.read(kStore), "47:33:12  5\r\n");
}

// A pipe named cd-vantor.dat hung start-up: whatever stands in the store's place is read as an
// empty store at once, and the first save says what it is.
TEST(FileStore, WhatIsNoRegularFileInTheStoresPlaceIsAnEmptyStoreAndASaveSaysWhatItIs) {
    for (const OddFile& odd : OddFiles()) {
        SCOPED_TRACE(odd.kind);
        TempFolder folder;
        const fs::path store = folder.path() / kStore;
        if (!odd.make(store.string())) {
            GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
            continue;
        }
        FakeMessageBoxes boxes;
        FileStore files(folder.path(), &boxes);
        EXPECT_EQ(files.load("47:33:12"), "");
        files.save("47:33:12", "  1");
        // The one kind for which the save goes through: the link's target is missing but can be
        // made, so the store is written there and no box is shown.
        if (std::string(odd.kind) == "a link to nothing") {
            // The user's link leads to the store, made where it points.
            EXPECT_TRUE(fs::is_symlink(store));
            EXPECT_EQ(folder.read("missing-target"), "47:33:12  1\r\n");
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        std::string where = store.string();
        // For a link the box also names where it leads. A link that points to itself is left out,
        // since it would only repeat the same path.
        if (fs::is_symlink(store) && fs::read_symlink(store) != store)
            where += " (a link to " + fs::read_symlink(store).string() + ")";
        EXPECT_EQ(
            boxes.shown,
            (std::vector<FakeMessageBoxes::Box>{{"New play orders cannot be kept: " + where + ": " +
                                                     (std::string(odd.kind) == "a loop of links"
                                                          ? std::string("it is a loop of links")
                                                          : std::string(odd.reason)) +
                                                     ".",
                                                 kDefaultTitle}}));
        std::vector<std::string> names = FolderNames(folder.path());
        EXPECT_EQ(names, std::vector<std::string>{kStore}) << "nothing made beside it";
    }
}

TEST(FileStore, AStoreThatIsALinkIsWrittenThroughToItsTargetWhichKeepsItsMode) {
    TempFolder folder;
    fs::create_directory(folder.path() / "elsewhere");
    folder.write("elsewhere/orders.dat", Fixture("three-discs.dat"));
    fs::permissions(folder.path() / "elsewhere/orders.dat",
                    fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative, so it counts from the folder the link is in, not from the current
    // one. The save has to follow it in the same way.
    fs::create_symlink("elsewhere/orders.dat", folder.path() / kStore);
    FileStore store(folder.path());
    EXPECT_EQ(store.load("47:33:12"), "  9");
    store.save("11:11:11", "  4");
    // A rename onto the link's own name would put a regular file in its place and leave orders.dat
    // with the old lines, so the new file has to be renamed over the target instead.
    EXPECT_TRUE(fs::is_symlink(folder.path() / kStore)) << "the link stays a link";
    EXPECT_EQ(folder.read("elsewhere/orders.dat"),
              "11:11:11  4\r\n47:33:12  9\r\n22:22:22 10-11\r\n");
    EXPECT_EQ(fs::status(folder.path() / "elsewhere/orders.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderNames(folder.path() / "elsewhere"), std::vector<std::string>{"orders.dat"})
        << "its lock is gone with the save";
}

}  // namespace
}  // namespace vantor
