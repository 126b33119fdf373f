// The export is replaced whole, never rewritten in place, and a link the user made stays a link.

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/TempFolder.h"
#include "planner/ReplaceFile.h"
#include "planner/SpanfillExport.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceFile, NewContentGoesToANewFileSoTheOldOneIsNeverCut) {
    // A second name for the old file keeps seeing the old bytes: they were not overwritten, so
    // a write cut short could not have left a cut file either.
    TempFolder folder;
    folder.write("spanfill.txt", "\t1:00\told\r\n");
    fs::create_hard_link(folder.path() / "spanfill.txt", folder.path() / "before.txt");
    ASSERT_TRUE(WriteSpanfillExport((folder.path() / "spanfill.txt").string(), {"\t2:00\tnew"}));
    EXPECT_EQ(folder.read("spanfill.txt"), "\t2:00\tnew\r\n");
    EXPECT_EQ(folder.read("before.txt"), "\t1:00\told\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, ALinkIsWrittenThroughToItsTarget) {
    const struct {
        const char* why;
        const char* link;    // the name written to
        const char* target;  // what the link points at, relative to the folder
        bool targetExists;
    } cases[] = {
        {"a link to a file", "spanfill.txt", "lists/tape.txt", true},
        {"a link to a file not there yet", "spanfill.txt", "lists/new.txt", false},
        {"a link to a link", "spanfill.txt", "middle.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        fs::create_directory(folder.path() / "lists");
        if (std::string(c.target) == "middle.txt") {
            folder.write("lists/tape.txt", "old");
            fs::create_symlink("lists/tape.txt", folder.path() / "middle.txt");
        } else if (c.targetExists) {
            folder.write(c.target, "old");
        }
        fs::create_symlink(c.target, folder.path() / c.link);
        const std::string path = (folder.path() / c.link).string();
        ASSERT_TRUE(ReplaceFile(path, "new"));
        EXPECT_TRUE(fs::is_symlink(folder.path() / c.link));
        EXPECT_EQ(folder.read(c.link), "new");
        const std::string finalTarget =
            std::string(c.target) == "middle.txt" ? "lists/tape.txt" : c.target;
        EXPECT_EQ(folder.read(finalTarget), "new");
        EXPECT_EQ(fs::path(ReplacedFilePath(path)), folder.path() / finalTarget);
    }
}

TEST(ReplaceFile, NothingIsWrittenWhereThereIsNoPlaceForIt) {
    TempFolder folder;
    fs::create_directory(folder.path() / "taken");
    EXPECT_FALSE(ReplaceFile("", "x"));
    EXPECT_FALSE(ReplaceFile((folder.path() / "missing" / "f.txt").string(), "x"));
    EXPECT_FALSE(ReplaceFile((folder.path() / "taken").string(), "x"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "taken"));
    // A loop of links leads nowhere.
    fs::create_symlink("loop-b", folder.path() / "loop-a");
    fs::create_symlink("loop-a", folder.path() / "loop-b");
    EXPECT_FALSE(ReplaceFile((folder.path() / "loop-a").string(), "x"));
}

}  // namespace
}  // namespace vantor
