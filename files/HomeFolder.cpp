// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vantor {

std::filesystem::path UserDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it knows no limit, so the size is only a first guess.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles until it does. Any other error, or
    // a user without an entry, leaves `found` null.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (!found || !found->pw_dir) {
        return {};
    }
    // pw_dir points into `buffer`, so the path is copied out before the buffer goes.
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path();
}

std::filesystem::path HomeFolder(const char* home, const std::filesystem::path& databaseHome) {
    if (home) {
        std::filesystem::path fromEnvironment(home);
        // An empty HOME is not absolute either, so it falls through to the database's folder.
        if (fromEnvironment.is_absolute()) {
            return fromEnvironment;
        }
    }
    return databaseHome.is_absolute() ? databaseHome : std::filesystem::path();
}

Problem NoHomeFolder() {
    return {Failure::NotFound,
            "no home folder is known to write it in (HOME is not an absolute path, and the user "
            "database gives none)"};
}

}  // namespace vantor
