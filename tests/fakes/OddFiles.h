// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor {

// What a user can put where the program expects a regular file, each with the reason a read of it
// gives (OpenRegularFile's phrase). Every one of them would hold up a blocking open() or read()
// (a pipe waits for a writer, a device for its medium) or cannot be opened at all.
struct OddFile {
    const char* kind;
    const char* reason;
    // Makes it at `path`; false when this machine has none to make (no block device).
    bool (*make)(const std::string& path);
};

namespace oddfiles {

inline bool LinkTo(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

inline bool Socket(const std::string& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (descriptor < 0 || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound =
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);  // the socket's name stays in the folder
    return bound;
}

// The first block device in /dev, or empty.
inline std::string BlockDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISBLK(info.st_mode)) {
            return entry.path().string();
        }
    }
    return "";
}

}  // namespace oddfiles

inline std::vector<OddFile> OddFiles() {
    return {
        {"a pipe", "it is a pipe (not a regular file)",
         [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"a folder", "it is a folder",
         [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }},
        {"a socket", "it is a socket (not a regular file)", &oddfiles::Socket},
        {"a character device (a link to /dev/null)", "it is a device (not a regular file)",
         [](const std::string& path) { return oddfiles::LinkTo("/dev/null", path); }},
        {"a block device (a link to one)", "it is a device (not a regular file)",
         [](const std::string& path) {
             const std::string device = oddfiles::BlockDevice();
             return !device.empty() && oddfiles::LinkTo(device, path);
         }},
        {"a link to nothing", "it is a link to a missing file",
         [](const std::string& path) { return oddfiles::LinkTo("missing-target", path); }},
        {"a loop of links", "it is a loop of links",
         [](const std::string& path) { return oddfiles::LinkTo(path, path); }},
    };
}

}  // namespace vantor
