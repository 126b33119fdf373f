// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <ctime>
#include <random>
#include <string>
#include <thread>

namespace vantor {

namespace {

constexpr std::chrono::milliseconds kFreshLock{100};

// A copy killed between making its lock file and writing its process into it leaves an empty
// one, which QLockFile takes for a live lock until kStaleAfter. QLockFile also holds a flock() on
// the file from the moment it makes it: an empty lock file that no one holds so, and that is not
// brand new (so not one a live copy is about to lock), was left by a copy that died.
bool Abandoned(const QString& path) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    struct stat info {};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    bool abandoned = false;
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
        const auto age = std::chrono::seconds(now.tv_sec - info.st_mtim.tv_sec) +
                         std::chrono::nanoseconds(now.tv_nsec - info.st_mtim.tv_nsec);
        abandoned = age >= kFreshLock && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    }
    ::close(descriptor);
    return abandoned;
}

// Why QLockFile could not make the lock file `path`, which it tells only as "no permission" (for
// a read-only file system too) or "unknown" (a full disk): its own two steps, making the file
// exclusively and writing its owner into it (some tens of bytes, never more than this), are tried
// again for the system's error. EEXIST when another copy has made the file meanwhile; 0 when both
// steps work now.
int WhyNoLockFile(const QString& path) {
    constexpr std::size_t kMostOwnerBytes = 512;
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return errno;
    const std::string owner(kMostOwnerBytes, '\n');
    int error = 0;
    for (std::size_t done = 0; done < owner.size() && error == 0;) {
        const ssize_t written = ::write(descriptor, owner.data() + done, owner.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    ::close(descriptor);
    // Made exclusively just now: no other copy can have taken it for its lock.
    ::unlink(name.constData());
    return error;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath)
    : file_(QString::fromLocal8Bit(storePath.c_str()) + QStringLiteral(".lock")) {
    file_.setStaleLockTime(kStaleAfter);
}

bool StoreLock::tryTake() {
    return file_.tryLock(std::chrono::milliseconds(0));
}

Status StoreLock::take(std::chrono::milliseconds patience) {
    // QLockFile's own wait sleeps 100 ms and more between tries, so a copy saving in a loop
    // would starve another: short tries here instead, spread so two waiters do not keep meeting.
    thread_local std::minstd_rand jitter{std::random_device{}()};
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (file_.tryLock(std::chrono::milliseconds(0))) {
            return Done{};
        }
        if (file_.error() == QLockFile::LockFailedError) {
            if (Abandoned(file_.fileName()))
                file_.removeStaleLockFile();
        } else if (const int error = WhyNoLockFile(file_.fileName()); error != EEXIST) {
            if (error == 0)
                return Problem{Failure::Refused, "its lock file cannot be made"};
            return Problem{FailureOfErrno(error),
                           "its lock file cannot be made (" + ReasonOfErrno(error) + ")"};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return Problem{Failure::Busy,
                           "another copy of the program has been saving it for too long"};
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + jitter() % 2000));
    }
}

}  // namespace vantor
