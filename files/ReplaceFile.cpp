// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "files/RegularFile.h"

namespace vantor {

namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit for a path
constexpr std::size_t kSuffixLength = 6;
constexpr const char kSuffixLetters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// `what` could not be done, for the system's reason (errno).
Problem SystemProblem(const char* what) {
    // Copied first, since building the strings below may change errno.
    const int error = errno;
    return {FailureOfErrno(error), std::string(what) + " (" + ReasonOfErrno(error) + ")"};
}

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The value follows the six characters of "Umask:" and is octal.
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    // Used when the status cannot be read or has no such line; a new file then gets 0666 & ~022 =
    // 0644.
    return 022;
}

std::string RandomSuffix() {
    // One generator for each thread, so threads need no lock between them.
    static thread_local std::mt19937 generator{std::random_device{}()};
    // sizeof counts the closing null too: 63 bytes for 62 letters and digits, so the last index to
    // pick is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixLetters - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixLetters[pick(generator)];
    return suffix;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take only part of the bytes; the loop goes on with the rest.
        const ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// A new file beside `target`, open for writing: unnamed (O_TMPFILE) where the file system allows,
// so that a kill leaves nothing behind, else "<target>.XXXXXX". -1 with errno on failure.
int NewFileBeside(const std::string& folder, const std::string& target, std::string& name) {
    // Mode 0600 keeps other users out until ReplaceFile sets the final permissions.
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        // An empty name tells ReplaceFile that the file still has to be linked into the folder.
        name.clear();
        return descriptor;
    }
    // These errors can mean that O_TMPFILE is not supported here, so a named file is tried.
    // Others, such as a missing folder, go back to the caller with errno intact.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return -1;
    }
    name = target + ".XXXXXX";
    // mkostemp() writes the letters it chose over the X's, so `name` ends up as the real name.
    return ::mkostemp(name.data(), O_CLOEXEC);
}

// Gives the unnamed file `descriptor` a unique name beside `target`.
bool NameBeside(int descriptor, const std::string& target, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + "." + RandomSuffix();
        // AT_SYMLINK_FOLLOW makes the new name refer to the open file behind the /proc entry, not
        // to that entry. linkat() never overwrites, so a name already taken gives EEXIST and
        // another suffix is tried.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    // Cleared so that ReplaceFile does not unlink a file of that name that it did not make.
    name.clear();
    return false;
}

}  // namespace

ReplaceTarget ReplaceTargetOf(const std::string& path) {
    namespace fs = std::filesystem;
    ReplaceTarget target{path};
    // Links are followed one at a time, so that the rename later lands on the file at the end and
    // not on a link.
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                target.replaceable = Problem{FailureOfErrno(errno), ReasonOfErrno(errno)};
            }
            return target;  // none yet: it is made
        }
        if (!S_ISLNK(info.st_mode)) {
            target.replaceable = CheckRegularFile(info.st_mode);
            // Renaming over a file needs write permission on its folder, not on the file, so a
            // read-only mark would not stop it unless tested here.
            if (target.replaceable && (info.st_mode & 0222) == 0) {
                target.replaceable = Problem{Failure::Refused, "it is marked read-only"};
            }
            return target;
        }
        // By now 40 links have been followed; a 41st is refused.
        if (links == kMostLinks) {
            target.replaceable = Problem{Failure::NotRegularFile, "it is a loop of links"};
            return target;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(target.path, error);
        if (error) {
            target.replaceable = Problem{FailureOfErrno(error.value()), error.message()};
            return target;
        }
        // A link /a/b that holds "c/d" leads to /a/c/d.
        target.path =
            next.is_absolute()
                ? next.string()
                : (fs::path(target.path).parent_path() / next).lexically_normal().string();
    }
}

Status ReplaceFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return Problem{Failure::NotFound, "there is no file name"};
    }
    const ReplaceTarget target = ReplaceTargetOf(path);
    if (!target.replaceable) {
        if (target.path == path) {
            return target.replaceable;
        }
        return Problem{target.replaceable.failure(),
                       "it is a link to " + target.path + ": " + target.replaceable.reason()};
    }
    const std::string parent = std::filesystem::path(target.path).parent_path().string();
    // A bare file name has an empty parent, which open() would not accept as the current folder.
    const std::string folder = parent.empty() ? std::string(".") : parent;
    struct stat old {};
    const bool replacing = ::stat(target.path.c_str(), &old) == 0;

    std::string name;
    const int descriptor = NewFileBeside(folder, target.path, name);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return Problem{Failure::NotFound, "its folder " + folder + " does not exist"};
        }
        return SystemProblem("its folder cannot be written");
    }
    // Holds the first failure. Each later step runs only while this is done, so every path from
    // here reaches the same close and clean-up below.
    Status done = Done{};
    if (replacing) {
        // As the old file was; an owner that cannot be given (not root) stays ours.
        [[maybe_unused]] const int owned = ::fchown(descriptor, old.st_uid, old.st_gid);
        // Set after the owner, because changing the owner can clear the set-user-ID and
        // set-group-ID bits. The mask leaves out the file type bits of st_mode.
        if (::fchmod(descriptor, old.st_mode & 07777) != 0) {
            done = SystemProblem("its permissions cannot be kept");
        }
    } else if (::fchmod(descriptor, 0666 & ~CurrentUmask()) != 0) {
        done = SystemProblem("it cannot be made");
    }
    // Flushed before the rename, so that after a crash the target's name does not stand for
    // content that never reached the disk.
    if (done && (!WriteAll(descriptor, bytes) || ::fdatasync(descriptor) != 0)) {
        done = SystemProblem("it cannot be written");
    }
    // linkat() cannot replace an existing target, so the unnamed file first gets a name of its own
    // for rename() to move. This waits until the content is written, which keeps the time in which
    // a kill leaves a stray file short.
    if (done && name.empty() && !NameBeside(descriptor, target.path, name)) {
        done = SystemProblem("it cannot be written");
    }
    if (done && ::rename(name.c_str(), target.path.c_str()) != 0) {
        done = SystemProblem("it cannot be replaced");
    }
    ::close(descriptor);
    if (!done) {
        // A file that is still unnamed vanished with the close() above; only a named one has to be
        // removed.
        if (!name.empty()) {
            ::unlink(name.c_str());
        }
        return done;
    }
    // The rename itself reaches the disk with the folder.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported, since the new file is already in place.
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return Done{};
}

bool IsReplacementName(std::string_view targetName, std::string_view name) {
    // For the target "store" the name must have 5 + 1 + 6 = 12 characters, as "store.aB3xYz" has.
    // Testing the size first also keeps the index of the dot in range.
    if (name.size() != targetName.size() + 1 + kSuffixLength ||
        name.substr(0, targetName.size()) != targetName || name[targetName.size()] != '.') {
        return false;
    }
    const std::string_view suffix = name.substr(targetName.size() + 1);
    // The cast matters because isalnum() is undefined for negative values, which a plain char can
    // hold.
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace vantor
