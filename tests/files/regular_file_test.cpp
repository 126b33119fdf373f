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

// Each kind of odd file is tried twice, once for a plain open and once for an open that may make
// the file. Every round gets a fresh folder, so nothing made in one can change the next. All three
// entry points must refuse with the same reason.
TEST(RegularFile, AnythingButARegularFileIsRefusedAtOnceSayingWhatItIs) {
    for (const OddFile& odd : OddFiles()) {
        for (bool create : {false, true}) {
            SCOPED_TRACE(std::string(odd.kind) + (create ? ", opened to be made" : ""));
            TempFolder folder;
            const std::string path = folder.path("cd-vantor.dat");
            // A kind this machine cannot make is logged and passed over, so it does not fail the
            // test.
            if (!odd.make(path)) {
                GTEST_LOG_(INFO) << "this machine has no " << odd.kind << ": case skipped";
                continue;
            }
            std::string why;
            struct stat info {};
            // Only the opening that may make files gets through a dangling link. With `create`
            // false the same link goes on to the refusals below.
            if (create && std::string(odd.kind) == "a link to nothing") {
                // Made through the link: the user's link now leads to a file.
                const int descriptor = OpenRegularFile(path, true, info, why);
                EXPECT_GE(descriptor, 0) << why;
                ::close(descriptor);
                EXPECT_TRUE(folder.exists("missing-target"));
                continue;
            }
            EXPECT_EQ(OpenRegularFile(path, create, info, why), -1);
            EXPECT_EQ(why, odd.reason);
            // Cleared before each call, so a reason left by the call before cannot satisfy the
            // next comparison.
            why.clear();
            EXPECT_FALSE(ReadRegularFile(path, 1000, why, create).has_value());
            EXPECT_EQ(why, odd.reason);
            why.clear();
            EXPECT_FALSE(IsReadableRegularFile(path, why));
            EXPECT_EQ(why, odd.reason);
        }
    }
}

TEST(RegularFile, ARegularFileIsReadWholeThroughLinksAndItsDescriptorBlocksAgain) {
    TempFolder folder;
    folder.write("list.txt", "47:33:12  5- 3\r\n");
    std::filesystem::create_symlink("list.txt", folder.path() / "link");
    for (const char* name : {"list.txt", "link"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(ReadRegularFile(folder.path(name), 1000, why), "47:33:12  5- 3\r\n");
        struct stat info {};
        const int descriptor = OpenRegularFile(folder.path(name), false, info, why);
        ASSERT_GE(descriptor, 0) << why;
        // A descriptor left non-blocking would carry that mode into the caller's later reads, so
        // the flag has to be gone by the time it is handed over.
        EXPECT_EQ(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
        // 14 characters of text plus CR and LF. Through the link the size is still 16, the file's
        // own; the link itself would give 8, the length of "list.txt".
        EXPECT_EQ(info.st_size, 16);
        ::close(descriptor);
    }
}

TEST(RegularFile, MissingAndTooLargeFilesSayWhy) {
    TempFolder folder;
    std::string why;
    EXPECT_FALSE(ReadRegularFile(folder.path("none"), 10, why).has_value());
    EXPECT_EQ(why, "no such file");
    EXPECT_FALSE(folder.exists("none"));

    EXPECT_EQ(ReadRegularFile(folder.path("made"), 10, why, true), "");
    EXPECT_TRUE(folder.exists("made")) << "made empty when asked to";

    // The limit is inclusive: with 10 allowed, 11 bytes are refused and exactly 10 are read.
    folder.write("big", std::string(11, 'x'));
    EXPECT_FALSE(ReadRegularFile(folder.path("big"), 10, why).has_value());
    EXPECT_EQ(why, "it is too large (more than 10 bytes)");
    folder.write("fits", std::string(10, 'x'));
    EXPECT_EQ(ReadRegularFile(folder.path("fits"), 10, why), std::string(10, 'x'));
}

}  // namespace
}  // namespace vantor
