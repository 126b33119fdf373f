// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/StoreLocation.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/HomeFolder.h"
#include "files/RegularFile.h"
#include "files/ReplaceFile.h"
#include "player/StoreLock.h"

namespace vantor {

namespace {

constexpr const char* kStoreName = "cd-vantor.dat";
constexpr const char* kFolderName = "cd-vantor";
// As for the store itself: a bigger file is no store.
constexpr std::size_t kLargestStore = std::size_t{256} << 20;

// Whether anything (a link to nothing included) is at `path`, or it cannot be told.
bool Occupied(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Whether `path` is a regular file (a link to one included): anything else is no old store.
bool RegularFileAt(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::filesystem::path StoreFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome) {
        if (std::filesystem::path data(xdgDataHome); data.is_absolute())
            return data / kFolderName;
    }
    const std::filesystem::path homeFolder = HomeFolder(home, UserDatabaseHome());
    if (homeFolder.empty())
        return {};
    return homeFolder / ".local" / "share" / kFolderName;
}
Status MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return Done{};
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            const int failed = errno;
            return Problem{
                FailureOfErrno(failed),
                "the folder " + made.string() + " cannot be made (" + ReasonOfErrno(failed) + ")"};
        }
    }
    if (!std::filesystem::is_directory(folder, error))
        return Problem{Failure::NotRegularFile, folder.string() + " is not a folder"};
    return Done{};
}

bool TakeOverStore(const std::filesystem::path& startFolder,
                   const std::filesystem::path& storeFolder, std::ostream& log) {
    const std::filesystem::path from = startFolder / kStoreName;
    const std::filesystem::path to = storeFolder / kStoreName;
    // A stat each, before anything is opened: the common case, a store already in its folder.
    if (Occupied(to) || !RegularFileAt(from))
        return false;

    const auto fail = [&](const std::string& why) {
        log << "cd-vantor: the play orders remembered in " << from.string()
            << " could not be taken over (" << why << ")" << std::endl;
        return false;
    };
    const Outcome<std::string> bytes = ReadRegularFile(from.string(), kLargestStore);
    if (!bytes)
        return fail(from.string() + " cannot be read: " + bytes.reason());
    if (const Status made = MakePrivateFolder(storeFolder); !made)
        return fail(made.reason());
    // Two copies started at once: the second finds the store the first has just taken over.
    StoreLock lock(to.string());
    if (const Status locked = lock.take(); !locked)
        return fail(to.string() + ": " + locked.reason());
    if (Occupied(to))
        return false;
    if (const Status copied = ReplaceFile(to.string(), *bytes); !copied)
        return fail(to.string() + ": " + copied.reason());
    log << "cd-vantor: the play orders remembered in " << from.string() << " are kept in "
        << to.string() << " from now on" << std::endl;
    return true;
}

}  // namespace vantor
