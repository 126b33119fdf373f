// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the program whose data folder's file system refuses it (read-only, the user's
// permission gone, full): the save is lost, and the box says the system's real reason. The
// refusals are made by the kernel for the copy alone (seccomp), so they hold for root too.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/ChildProcess.h"
#include "fakes/StoreSaves.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

constexpr const char* kOld = "47:33:12  9\r\n";

TEST(StoreRefusals, ASaveTheFileSystemRefusesSaysTheSystemsReasonAndChangesNothing) {
    const struct {
        const char* name;
        const char* error;
        const char* reason;
    } cases[] = {
        {"a read-only file system", "EROFS", "read-only file system"},
        {"a folder the user may not write", "EACCES", "no permission"},
        {"a full disk", "ENOSPC", "no space left on the disk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("cd-vantor.dat", kOld);
        ChildProcess saver({STORE_SAVER, folder.path().string(), "refused", c.error, "11:11:11"});
        const std::string said = saver.readAll();
        const int status = saver.wait();
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "this machine cannot refuse the calls";
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the save is lost";
        EXPECT_EQ(said,
                  "store-saver: New play orders cannot be kept: " + folder.path("cd-vantor.dat") +
                      ": its lock file cannot be made (" + c.reason + ").\n");
        EXPECT_EQ(folder.read("cd-vantor.dat"), kOld);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"cd-vantor.dat"}) << "nothing left beside it";
    }
}

}  // namespace
}  // namespace vantor
