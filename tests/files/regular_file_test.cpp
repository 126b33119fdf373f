// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever stands where a file is expected, opening it answers at once: a regular file is read, and
// anything else is refused, saying what it is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "fakes/OddFiles.h"
#include "fakes/TempFolder.h"
#include "files/RegularFile.h"

namespace vantor {
namespace {

// Runs OpenRegularFile, ReadRegularFile and IsReadableRegularFile against real entries in a fresh
// TempFolder and compares the reason and the Failure each gives. The odd entries come from
// OddFiles: make puts one at a path, and reason is the text its refusal must carry. The later
// tests turn to plain files, links to them, missing files, creation on request and the size limit.
// A descriptor that was opened belongs to the caller, so the tests close it.
TEST(RegularFile, AnythingButARegularFileIsRefusedAtOnceSayingWhatItIs) {
    for (const OddFile& odd : OddFiles()) {
        for (bool create : {false, true}) {
            SCOPED_TRACE(std::string(odd.kind) + (create ? ", opened to be made" : ""));
            TempFolder folder;
            const std::string path = folder.path("cd-vantor.dat");
            if (!odd.make(path)) {
                GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
                continue;
            }
            // With creation asked for, this is the one odd kind that succeeds, so it must leave
            // the loop before the refusal checks below.
            if (create && std::string(odd.kind) == "a link to nothing") {
                // Made through the link: the user's link now leads to a file.
                const Outcome<OpenedFile> opened = OpenRegularFile(path, true);
                // ASSERT rather than EXPECT, since the outcome is dereferenced next and holds no
                // file after a failure.
                ASSERT_TRUE(opened.ok()) << opened.reason();
                ::close(opened->descriptor);
                EXPECT_TRUE(folder.exists("missing-target"));
                continue;
            }
            // A link to nothing is nothing there; the rest are there, but no regular file.
            const Failure kind = std::string(odd.kind) == "a link to nothing"
                                     ? Failure::NotFound
                                     : Failure::NotRegularFile;
            const Outcome<OpenedFile> opened = OpenRegularFile(path, create);
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.reason(), odd.reason);
            EXPECT_EQ(opened.failure(), kind);
            const Outcome<std::string> read = ReadRegularFile(path, 1000, create);
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.reason(), odd.reason);
            EXPECT_EQ(read.failure(), kind);
            // This call takes no create flag, so apart from the case handled above it must give
            // the same answer in both rounds.
            const Status readable = IsReadableRegularFile(path);
            ASSERT_FALSE(readable.ok());
            EXPECT_EQ(readable.reason(), odd.reason);
            EXPECT_EQ(readable.failure(), kind);
        }
    }
}

TEST(RegularFile, ARegularFileIsReadWholeThroughLinksAndItsDescriptorBlocksAgain) {
    TempFolder folder;
    folder.write("list.txt", "47:33:12  5- 3\r\n");
    // The link's text is relative, so it is resolved against the link's own folder and not the
    // working directory.
    std::filesystem::create_symlink("list.txt", folder.path() / "link");
    for (const char* name : {"list.txt", "link"}) {
        SCOPED_TRACE(name);
        const Outcome<std::string> read = ReadRegularFile(folder.path(name), 1000);
        ASSERT_TRUE(read.ok()) << read.reason();
        EXPECT_EQ(*read, "47:33:12  5- 3\r\n");
        const Outcome<OpenedFile> opened = OpenRegularFile(folder.path(name), false);
        ASSERT_TRUE(opened.ok()) << opened.reason();
        // The flags are read back from the descriptor itself: with O_NONBLOCK still set, a
        // caller's later reads would not wait as ordinary ones do.
        EXPECT_EQ(::fcntl(opened->descriptor, F_GETFL) & O_NONBLOCK, 0);
        // The text is 14 characters plus CR and LF, 16 bytes. Through the link this must be the
        // target's size; the link's own would be 8, the length of "list.txt".
        EXPECT_EQ(opened->info.st_size, 16);
        ::close(opened->descriptor);
        EXPECT_TRUE(IsReadableRegularFile(folder.path(name)).ok());
    }
}

TEST(RegularFile, MissingAndTooLargeFilesSayWhy) {
    TempFolder folder;
    const Outcome<std::string> none = ReadRegularFile(folder.path("none"), 10);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.reason(), "no such file");
    EXPECT_EQ(none.failure(), Failure::NotFound);
    // Without the third argument a failed read must not leave an empty file behind.
    EXPECT_FALSE(folder.exists("none"));

    const Outcome<std::string> made = ReadRegularFile(folder.path("made"), 10, true);
    ASSERT_TRUE(made.ok()) << made.reason();
    EXPECT_EQ(*made, "");
    EXPECT_TRUE(folder.exists("made")) << "made empty when asked to";

    // The limit is inclusive: with 10 allowed, 11 bytes are refused and exactly 10 are read.
    folder.write("big", std::string(11, 'x'));
    const Outcome<std::string> big = ReadRegularFile(folder.path("big"), 10);
    ASSERT_FALSE(big.ok());
    EXPECT_EQ(big.reason(), "it is too large (more than 10 bytes)");
    EXPECT_EQ(big.failure(), Failure::TooLarge);
    folder.write("fits", std::string(10, 'x'));
    const Outcome<std::string> fits = ReadRegularFile(folder.path("fits"), 10);
    ASSERT_TRUE(fits.ok()) << fits.reason();
    EXPECT_EQ(*fits, std::string(10, 'x'));
}

}  // namespace
}  // namespace vantor
