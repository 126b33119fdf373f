// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/DeviceWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vantor {

// Watches a folder through a non-blocking inotify queue and reports whether a name with the given
// prefix came or went. The constructor sets up queue and watch together; if either fails, queue_
// stays -1 and changed() answers false from then on. Each call of changed() drains the queue, so
// its answer covers the events since the call before.
InotifyDeviceWatch::InotifyDeviceWatch(const std::string& folder, std::string prefix)
    : prefix_(std::move(prefix)) {
    queue_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (queue_ >= 0 &&
        inotify_add_watch(queue_, folder.c_str(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR) < 0) {
        // close may overwrite errno, which the message below needs.
        const int error = errno;
        ::close(queue_);
        queue_ = -1;
        errno = error;
    }
    if (queue_ < 0) {
        std::fprintf(stderr, "cd-vantor: drives plugged in or out are not seen: %s: %s\n",
                     folder.c_str(), std::strerror(errno));
    }
}

InotifyDeviceWatch::~InotifyDeviceWatch() {
    if (queue_ >= 0) {
        ::close(queue_);
    }
}

bool InotifyDeviceWatch::changed() {
    if (queue_ < 0) {
        return false;
    }
    bool seen = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(queue_, buffer, sizeof buffer);
        if (got <= 0) {
            return seen;  // EAGAIN: the queue is empty
        }
        // One read can return several events, each a fixed head followed by event.len bytes of
        // name, so the step varies.
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + static_cast<ssize_t>(sizeof event);
            if (event.len > 0 && std::strncmp(name, prefix_.c_str(), prefix_.size()) == 0) {
                seen = true;
            }
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                seen = true;  // events were lost: any of them may have been a drive's
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

}  // namespace vantor
