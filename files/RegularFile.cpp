// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace vantor {

namespace {

Problem SystemProblem(int error) {
    return {FailureOfErrno(error), std::strerror(error)};
}

// Which part of `path` open() found to be no folder (ENOTDIR), though the path goes on past it.
Problem NoFolderOnTheWay(const std::string& path) {
    struct stat info {};
    // For "music/x.cue/" this finds the final "e", so `named` is "music/x.cue" and the phrase uses
    // just "x.cue". A path of slashes alone gives npos and skips this case.
    std::size_t end = path.find_last_not_of('/');
    if (end != std::string::npos && end + 1 < path.size()) {
        const std::string named = path.substr(0, end + 1);
        // stat() follows links, so a link to a folder counts as a folder.
        if (::stat(named.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            const std::size_t slash = named.rfind('/');
            return {Failure::NotFound,
                    "no such file: the name ends in a slash, which names a folder, and " +
                        named.substr(slash == std::string::npos ? 0 : slash + 1) +
                        (S_ISREG(info.st_mode) ? " is a file" : " is not a folder")};
        }
    }
    // The search starts at 1 so that a leading slash does not yield an empty prefix. "/a/b/c"
    // tests "/a", then "/a/b", and the first part that is no folder is the one named.
    for (end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::stat(part.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            return {Failure::NotFound, "no such file: " + part + " is not a folder"};
        }
    }
    // Reached when no part is found to be at fault, for instance because the path changed after
    // open() failed.
    return {Failure::NotFound, "no such file"};
}

// What is at `path` that open() refused with `error`.
Problem WhyNotOpened(const std::string& path, int error) {
    struct stat info {};
    if (error == ENOTDIR) {
        return NoFolderOnTheWay(path);
    }
    if (error == ENOENT) {
        // lstat() looks at the link itself, where open() followed it: a link that is there
        // although open() found nothing must lead to something missing.
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            return {Failure::NotFound, "it is a link to a missing file"};
        }
        return {Failure::NotFound, "no such file"};
    }
    if (error == ELOOP) {
        return {Failure::NotRegularFile, "it is a loop of links"};
    }
    // A socket, or a device without its driver, cannot be opened at all: say what it is.
    if (::stat(path.c_str(), &info) == 0) {
        // A regular file passes this check and falls through to the system's reason, such as a
        // denied permission.
        if (Status regular = CheckRegularFile(info.st_mode); !regular) {
            return regular.problem();
        }
    }
    return SystemProblem(error);
}

}  // namespace

Status CheckRegularFile(mode_t mode) {
    const auto irregular = [](const char* reason) {
        return Problem{Failure::NotRegularFile, reason};
    };
    if (S_ISREG(mode)) {
        return Done{};
    }
    if (S_ISDIR(mode)) {
        return irregular("it is a folder");
    }
    if (S_ISFIFO(mode)) {
        return irregular("it is a pipe (not a regular file)");
    }
    if (S_ISSOCK(mode)) {
        return irregular("it is a socket (not a regular file)");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return irregular("it is a device (not a regular file)");
    }
    return irregular("it is not a regular file");
}

Outcome<OpenedFile> OpenRegularFile(const std::string& path, bool create) {
    // O_NOCTTY keeps a terminal at `path` from becoming the process's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (create) {
        flags |= O_CREAT;
    }
    OpenedFile opened;
    do {
        opened.descriptor = ::open(path.c_str(), flags, 0666);
    } while (opened.descriptor < 0 && errno == EINTR);
    if (opened.descriptor < 0) {
        return WhyNotOpened(path, errno);
    }
    // The problem is built before this is called, so its errno is read before close() can change
    // it.
    const auto refuse = [&](Problem problem) {
        ::close(opened.descriptor);
        return problem;
    };
    // The check is made on the descriptor rather than the path, so it holds for the very file that
    // was opened, even if the path is replaced meanwhile.
    if (::fstat(opened.descriptor, &opened.info) != 0) {
        return refuse(SystemProblem(errno));
    }
    if (Status regular = CheckRegularFile(opened.info.st_mode); !regular) {
        return refuse(regular.problem());
    }
    // The flags are read first so that only O_NONBLOCK is dropped and the others stay as they
    // were.
    const int status = ::fcntl(opened.descriptor, F_GETFL);
    if (status < 0 || ::fcntl(opened.descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
        return refuse(SystemProblem(errno));
    }
    return opened;
}

Outcome<std::string> ReadRegularFile(const std::string& path, std::size_t limit, bool create) {
    const Outcome<OpenedFile> opened = OpenRegularFile(path, create);
    if (!opened) {
        return opened.problem();
    }
    std::string bytes;
    std::optional<Problem> problem;
    char buffer[65536];
    for (;;) {
        // The end is where read() gives 0, not the size fstat() reported, so a file that grows or
        // shrinks meanwhile is still taken to its actual end and held to the limit.
        const ssize_t got = ::read(opened->descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            problem = SystemProblem(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so `bytes` never exceeds the limit. With a limit of 100000,
        // reads of 65536 and 34464 bytes pass, and one byte more is refused.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            problem = Problem{Failure::TooLarge,
                              "it is too large (more than " + std::to_string(limit) + " bytes)"};
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(opened->descriptor);
    // Leaving the loop by `break` lets both outcomes share the one close(); on a problem, what was
    // read so far is discarded.
    if (problem) {
        return std::move(*problem);
    }
    return bytes;
}

Status IsReadableRegularFile(const std::string& path) {
    // `create` is false, so asking about a missing file does not make it.
    const Outcome<OpenedFile> opened = OpenRegularFile(path, false);
    if (!opened) {
        return opened.problem();
    }
    ::close(opened->descriptor);
    return Done{};
}

}  // namespace vantor
