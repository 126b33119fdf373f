// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the store and the export are replaced: whole, never rewritten in place, through a
// link the user made, and never over something that is not a regular file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"
#include "files/ReplaceFile.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Calls ReplaceFile on real folders and then looks at what is on disk: content, links, permission
// bits and the folder's listing, besides the returned Status. Names gives that listing, in which a
// leftover working file would show as an extra name. WhyNot turns a Status into text, so success
// compares equal to an empty string and a failure prints its reason. ReplaceTargetOf, which tells
// the path really written and whether it may be replaced, is checked against what ReplaceFile then
// does.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order, so they are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Why `done` is not done; empty when it is.
std::string WhyNot(const Status& done) {
    return done ? "" : done.reason();
}

// fs::status follows links, so for a link this is the target's mode. The mask keeps the nine read,
// write and execute bits and drops the set-id and sticky ones.
fs::perms PermissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

TEST(ReplaceFile, NewContentGoesToANewFileSoTheOldOneIsNeverCut) {
    // A second name for the old file keeps seeing the old bytes: they were not overwritten, so
    // a write cut short could not have left a cut file either.
    TempFolder folder;
    folder.write("spanfill.txt", "\t1:00\told\r\n");
    fs::create_hard_link(folder.path() / "spanfill.txt", folder.path() / "before.txt");
    EXPECT_EQ(WhyNot(ReplaceFile(folder.path("spanfill.txt"), "\t2:00\tnew\r\n")), "");
    EXPECT_EQ(folder.read("spanfill.txt"), "\t2:00\tnew\r\n");
    EXPECT_EQ(folder.read("before.txt"), "\t1:00\told\r\n");
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"before.txt", "spanfill.txt"}))
        << "no new file is left beside it";
}

TEST(ReplaceFile, ALinkIsWrittenThroughToItsTargetWhichKeepsItsPermissions) {
    const struct {
        const char* why;
        const char* target;  // what the link points at, relative to the folder
        bool targetExists;
        bool throughAMiddleLink;
    } cases[] = {
        {"a link to a file", "lists/tape.txt", true, false},
        {"a link to a file not there yet", "lists/new.txt", false, false},
        {"a link to a link", "lists/tape.txt", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        fs::create_directory(folder.path() / "lists");
        if (c.targetExists) {
            folder.write(c.target, "old");
            // Mode 0600 is narrower than what a new file gets under a common umask (0644 under
            // 022), so a replacement that took the default mode would be noticed.
            fs::permissions(folder.path() / c.target,
                            fs::perms::owner_read | fs::perms::owner_write);
        }
        if (c.throughAMiddleLink) {
            // Makes the chain spanfill.txt to middle.txt to the target. Both link texts are
            // relative and resolve against the folder they lie in.
            fs::create_symlink(c.target, folder.path() / "middle.txt");
            fs::create_symlink("middle.txt", folder.path() / "spanfill.txt");
        } else {
            fs::create_symlink(c.target, folder.path() / "spanfill.txt");
        }
        const std::string path = folder.path("spanfill.txt");
        // The whole chain must be followed: in the last case the answer is lists/tape.txt, not
        // middle.txt.
        EXPECT_EQ(ReplaceTargetOf(path).path, folder.path(c.target));
        ASSERT_EQ(WhyNot(ReplaceFile(path, "new")), "");
        // Putting the new file at the given path itself would have turned the user's link into a
        // plain file.
        EXPECT_TRUE(fs::is_symlink(folder.path() / "spanfill.txt"));
        EXPECT_EQ(folder.read(c.target), "new");
        if (c.targetExists) {
            EXPECT_EQ(PermissionsOf(folder.path() / c.target),
                      fs::perms::owner_read | fs::perms::owner_write)
                << "the mode is not widened";
        }
        // One name, whether the target was there before or not: nothing else stays behind in the
        // target's folder, which is not the link's.
        EXPECT_EQ(Names(folder.path() / "lists").size(), 1u);
    }
}

TEST(ReplaceFile, ANewFileTakesTheUmasksPermissionsAndAnOldOneKeepsItsOwn) {
    TempFolder folder;
    // A new file's 0666 less 027 gives 0640: read and write for the owner, read for the group. The
    // umask belongs to the whole process, so the call under it is checked with EXPECT, which lets
    // the test go on to restore it.
    const mode_t saved = ::umask(027);
    EXPECT_EQ(WhyNot(ReplaceFile(folder.path("new.txt"), "x")), "");
    ::umask(saved);
    EXPECT_EQ(PermissionsOf(folder.path() / "new.txt"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    folder.write("old.txt", "x");
    // Mode 0704 is one that no usual umask yields for a new file, so finding it afterwards shows
    // it was carried over from the old one.
    fs::permissions(folder.path() / "old.txt", fs::perms::owner_all | fs::perms::others_read);
    EXPECT_EQ(WhyNot(ReplaceFile(folder.path("old.txt"), "y")), "");
    EXPECT_EQ(PermissionsOf(folder.path() / "old.txt"),
              fs::perms::owner_all | fs::perms::others_read);
}

TEST(ReplaceFile, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    for (const OddFile& odd : OddFiles()) {
        SCOPED_TRACE(odd.kind);
        TempFolder folder;
        const std::string path = folder.path("spanfill.txt");
        if (!odd.make(path)) {
            GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
            continue;
        }
        // Asked before ReplaceFile runs, so that it describes the entry as it stood.
        const ReplaceTarget target = ReplaceTargetOf(path);
        const Status replaced = ReplaceFile(path, "new");
        const std::string why = WhyNot(replaced);
        // The exception among the odd kinds: there is nothing at the link's end to protect, so the
        // write succeeds and makes the target.
        if (std::string(odd.kind) == "a link to nothing") {
            EXPECT_EQ(why, "") << "a link to a file not there yet is written through";
            EXPECT_EQ(folder.read("missing-target"), "new");
            continue;
        }
        ASSERT_FALSE(target.replaceable.ok());
        EXPECT_EQ(replaced.failure(), target.replaceable.failure());
        EXPECT_EQ(replaced.failure(), Failure::NotRegularFile);
        // If the odd entry stands at the path itself, the reason is given bare. If the path is a
        // link to it, the reason first names where the link leads, as the user sees only the link.
        if (target.path == path) {
            EXPECT_EQ(why, odd.reason);
        } else {
            EXPECT_EQ(why, "it is a link to " + target.path + ": " + odd.reason);
        }
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"spanfill.txt"})
            << "nothing is made beside it";
        struct stat info {};
        // lstat looks at the entry itself without following it, so a link that had been replaced
        // by a regular file would be caught.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << "not replaced by a file";
    }
}

TEST(ReplaceFile, NothingIsWrittenWhereThereIsNoPlaceForIt) {
    const struct {
        const char* why;
        const char* name;
        const char* reason;
        Failure kind;
    } cases[] = {
        {"no name", nullptr, "there is no file name", Failure::NotFound},
        {"no such folder", "missing/f.txt", "its folder * does not exist", Failure::NotFound},
        {"marked read-only", "read-only.txt", "it is marked read-only", Failure::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        folder.write("read-only.txt", "old");
        // Replacing a name needs write permission on the folder, not on the file, so the system
        // alone would let this one be replaced; the refusal has to come from looking at its mode.
        fs::permissions(folder.path() / "read-only.txt", fs::perms::owner_read);
        std::string reason = c.reason;
        // The temporary folder's path is known only at run time, so the table holds a star where
        // the missing folder's path goes.
        if (const auto star = reason.find('*'); star != std::string::npos)
            reason.replace(star, 1, folder.path("missing"));  // the folder named
        // A null name in the table stands for an empty path, not for a file in the folder.
        const Status replaced = ReplaceFile(c.name ? folder.path(c.name) : "", "x");
        ASSERT_FALSE(replaced.ok());
        EXPECT_EQ(replaced.reason(), reason);
        EXPECT_EQ(replaced.failure(), c.kind);
        EXPECT_EQ(folder.read("read-only.txt"), "old");
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"read-only.txt"});
    }
}

// A name counts when it is the file's own name, a dot and exactly six letters or digits. Five or
// seven characters, a hyphen among them, another separator than the dot or another base name do
// not match, and neither does the .lock file, whose ending has only four.
TEST(ReplaceFile, OnlyTheNamesItGivesItsNewFilesAreTakenForThem) {
    const struct {
        const char* name;
        bool given;
    } cases[] = {
        {"cd-vantor.dat.Xq3mZp", true},  {"cd-vantor.dat.000000", true},
        {"cd-vantor.dat.Xq3mZ", false},  {"cd-vantor.dat.Xq3mZp1", false},
        {"cd-vantor.dat.Xq-mZp", false}, {"cd-vantor.dat-Xq3mZp", false},
        {"cd-vantor.datXXq3mZp", false}, {"other.dat.Xq3mZp", false},
        {"cd-vantor.dat.lock", false},   {"cd-vantor.dat", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsReplacementName("cd-vantor.dat", c.name), c.given) << c.name;
    }
}

}  // namespace
}  // namespace vantor
