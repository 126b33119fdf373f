/*
 * Opens and reads files by name while refusing folders, pipes, sockets and devices with a phrase
 * that says what was found. OpenRegularFile does the checking on the open descriptor, and the two
 * functions after it build on it and close what it returns. Failures travel as a return value plus
 * `why`, which is left untouched on success.
 */
#include "files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantor {

namespace {

// What is at `path` that open() refused with `error`.
std::string WhyNotOpened(const std::string& path, int error) {
    struct stat info {};
    if (error == ENOENT) {
        // lstat() looks at the link itself, so a link whose target is missing can be told from a
        // name that does not exist.
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            return "it is a link to a missing file";
        }
        return "no such file";
    }
    if (error == ELOOP) {
        return "it is a loop of links";
    }
    // A socket, or a device without its driver, cannot be opened at all: say what it is.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return NotARegularFile(info.st_mode);
    }
    return std::strerror(error);
}

}  // namespace

std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return "";
    }
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe (not a regular file)";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket (not a regular file)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device (not a regular file)";
    }
    return "it is not a regular file";
}

int OpenRegularFile(const std::string& path, bool create, struct stat& info, std::string& why) {
    // O_NONBLOCK keeps open() from waiting on a pipe without a writer, and O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (create) {
        flags |= O_CREAT;
    }
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        why = WhyNotOpened(path, errno);
        return -1;
    }
    // The reason is complete before close() runs, since close() may change errno.
    const auto refuse = [&](std::string reason) {
        why = std::move(reason);
        ::close(descriptor);
        return -1;
    };
    if (::fstat(descriptor, &info) != 0) {
        return refuse(std::strerror(errno));
    }
    // The type comes from the descriptor, not the path, so it belongs to the file that was opened
    // even if the name has since been given to another.
    if (std::string reason = NotARegularFile(info.st_mode); !reason.empty()) {
        return refuse(std::move(reason));
    }
    // The other status flags are read first and put back, as F_SETFL sets them together.
    const int status = ::fcntl(descriptor, F_GETFL);
    if (status < 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
        return refuse(std::strerror(errno));
    }
    return descriptor;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string& why, bool create) {
    struct stat info {};
    const int descriptor = OpenRegularFile(path, create, info, why);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string bytes;
    // Failures leave the loop through this flag rather than returning, so that the one close()
    // below is reached on every way out.
    bool whole = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            why = std::strerror(errno);
            whole = false;
            break;
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so `bytes` never grows past the limit. With a limit of 100000,
        // reads of 65536 and 40000 bytes make 105536 and are refused; exactly 100000 pass.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            why = "it is too large (more than " + std::to_string(limit) + " bytes)";
            whole = false;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (!whole) {
        return std::nullopt;
    }
    return bytes;
}

bool IsReadableRegularFile(const std::string& path, std::string& why) {
    struct stat info {};
    const int descriptor = OpenRegularFile(path, false, info, why);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

}  // namespace vantor
