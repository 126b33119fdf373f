// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/FileWatch.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace vantor {

namespace {

// A folder on the way to a watched file: what replaces, removes or creates the next name.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// The file itself: what changes its bytes, its size, its times or its mode, or takes it away.
// Reads (IN_ACCESS, IN_OPEN) are left out: playing the file must not wake the look.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// File systems that other machines change behind the kernel's back (network and FUSE ones):
// inotify hears only what this machine does there.
bool ChangedFromElsewhere(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) {
        return false;  // nothing there to ask about: the folder above watches for it
    }
    constexpr unsigned long kSmb2 = 0xFE534D42;
    constexpr unsigned long kCifs = 0xFF534D42;
    constexpr unsigned long kFuse = 0x65735546;
    constexpr unsigned long kNinePee = 0x01021997;
    constexpr unsigned long kAfs = 0x5346414F;
    constexpr unsigned long kCeph = 0x00C36400;
    constexpr unsigned long kGfs2 = 0x01161970;
    constexpr unsigned long kOcfs2 = 0x7461636F;
    constexpr unsigned long kLustre = 0x0BD00BD0;
    switch (static_cast<unsigned long>(info.f_type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case CODA_SUPER_MAGIC:
        case NCP_SUPER_MAGIC:
        case kSmb2:
        case kCifs:
        case kFuse:
        case kNinePee:
        case kAfs:
        case kCeph:
        case kGfs2:
        case kOcfs2:
        case kLustre:
            return true;
        default:
            return false;
    }
}

}  // namespace

InotifyWatch::InotifyWatch() : mounts_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

InotifyWatch::~InotifyWatch() {
    if (queue_ >= 0) {
        ::close(queue_);
    }
    if (mounts_ >= 0) {
        ::close(mounts_);
    }
}

void InotifyWatch::watch(const std::vector<std::string>& paths) {
    // The queue stays for the watch's life: closing one makes the kernel wait for all readers of
    // its marks to finish (an RCU grace period, often 10 ms and more), while removing a watch is
    // cheap. No event of an earlier watch is mistaken for one of this one: what is queued is read
    // away, and a watch added again gets a new descriptor.
    if (queue_ < 0) {
        queue_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    } else {
        forget();
    }
    watchesAll_ = queue_ >= 0 && mounts_ >= 0;
    for (const std::string& path : paths) {
        if (watchesAll_ && !watchPath(path)) {
            watchesAll_ = false;
        }
    }
}

void InotifyWatch::forget() {
    for (const auto& entry : interests_) {
        ::inotify_rm_watch(queue_, entry.first);  // EINVAL: the kernel has removed it already
    }
    interests_.clear();
    alignas(inotify_event) char buffer[4 * 1024];
    while (::read(queue_, buffer, sizeof buffer) > 0 || errno == EINTR) {
    }
}

// Watches `path` and the folders on the way to it, as written and, when links lead elsewhere,
// as they resolve. False when part of it cannot be watched.
bool InotifyWatch::watchPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path written = std::filesystem::absolute(path, error);
    if (error) {
        return false;
    }
    std::vector<std::filesystem::path> chains{written};
    const std::filesystem::path real = std::filesystem::canonical(written, error);
    if (!error && real != written) {
        chains.push_back(real);
    }
    for (const std::filesystem::path& chain : chains) {
        std::filesystem::path folder = chain.root_path();
        bool reached = true;
        for (const std::filesystem::path& part : chain.relative_path()) {
            if (!add(folder.string(), kFolderEvents, part.string())) {
                return false;
            }
            folder /= part;
            if (::access(folder.c_str(), F_OK) != 0) {
                // Not there (yet): the folder above says when it comes.
                reached = false;
                break;
            }
        }
        if (reached && !add(chain.string(), kFileEvents, {})) {
            return false;
        }
    }
    return true;
}

// Adds a watch of `path` for `mask`: of the file itself when `name` is empty, else of the name
// inside the folder. False when it cannot be watched.
bool InotifyWatch::add(const std::string& path, std::uint32_t mask, const std::string& name) {
    if (ChangedFromElsewhere(path)) {
        return false;
    }
    const int watch = ::inotify_add_watch(queue_, path.c_str(), mask | IN_MASK_ADD);
    if (watch < 0) {
        // Gone since, or a file where a folder was: the folder above is watched for that name.
        return errno == ENOENT || errno == ENOTDIR;
    }
    Interest& interest = interests_[watch];
    if (name.empty()) {
        interest.self = true;
    } else {
        interest.names.insert(name);
    }
    return true;
}

bool InotifyWatch::changed() {
    if (queue_ < 0) {
        return true;
    }
    bool changed = !watchesAll_;
    pollfd ready[] = {{queue_, POLLIN, 0}, {mounts_, POLLPRI, 0}};
    const nfds_t count = mounts_ >= 0 ? 2 : 1;
    if (::poll(ready, count, 0) < 0) {
        return true;
    }
    if (count == 2 && (ready[1].revents & (POLLPRI | POLLERR)) != 0) {
        changed = true;
    }
    if ((ready[0].revents & POLLIN) == 0) {
        return changed;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(queue_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // EAGAIN: nothing more has happened. Anything else: say so, to be safe.
            return changed || errno != EAGAIN;
        }
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                changed = true;
                continue;
            }
            const auto interest = interests_.find(event.wd);
            if (interest == interests_.end()) {
                continue;
            }
            if (interest->second.self ||
                (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0 ||
                (event.len > 0 && interest->second.names.contains(name))) {
                changed = true;
            }
        }
    }
}

}  // namespace vantor
