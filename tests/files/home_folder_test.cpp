// SPDX-License-Identifier: GPL-3.0-or-later
// The home folder that the store (with no XDG_DATA_HOME) and the export are put in: never "/" for
// an unset HOME, never a relative path.

#include <gtest/gtest.h>

#include "files/HomeFolder.h"
#include "planner/SpanfillExport.h"

namespace vantor {
namespace {

TEST(HomeFolder, AnAbsoluteHomeFirstThenTheUserDatabasesThenNone) {
    const struct {
        const char* why;
        const char* home;
        const char* database;
        const char* folder;  // "": none
    } cases[] = {
        {"HOME absolute", "/home/ann", "/home/db", "/home/ann"},
        {"HOME unset", nullptr, "/home/db", "/home/db"},
        {"HOME empty", "", "/home/db", "/home/db"},
        {"HOME relative", "ann", "/home/db", "/home/db"},
        {"HOME unset, the database's relative", nullptr, "db", ""},
        {"neither", nullptr, "", ""},
        {"HOME relative, no database entry", "./ann", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HomeFolder(c.home, c.database), std::filesystem::path(c.folder));
        EXPECT_EQ(SpanfillExportPath(c.home, c.database),
                  *c.folder ? std::string(c.folder) + "/spanfill.txt" : "");
    }
}

TEST(HomeFolder, TheUserDatabaseGivesThisUsersAbsoluteHome) {
    const std::filesystem::path home = UserDatabaseHome();
    ASSERT_FALSE(home.empty()) << "the user running the tests has a home in the user database";
    EXPECT_TRUE(home.is_absolute());
}

}  // namespace
}  // namespace vantor
