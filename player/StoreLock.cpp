#include "player/StoreLock.h"

#include <QString>
#include <random>
#include <thread>

namespace vantor {

StoreLock::StoreLock(const std::string& storePath)
    : file_(QString::fromLocal8Bit(storePath.c_str()) + QStringLiteral(".lock")) {
    file_.setStaleLockTime(kStaleAfter);
}

bool StoreLock::tryTake() {
    return file_.tryLock(std::chrono::milliseconds(0));
}

bool StoreLock::take(std::string& why, std::chrono::milliseconds patience) {
    // QLockFile's own wait sleeps 100 ms and more between tries, so a copy saving in a loop
    // would starve another: short tries here instead, spread so two waiters do not keep meeting.
    thread_local std::minstd_rand jitter{std::random_device{}()};
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (file_.tryLock(std::chrono::milliseconds(0))) {
            return true;
        }
        switch (file_.error()) {
            case QLockFile::LockFailedError:
                break;
            case QLockFile::PermissionError:
                why = "its lock file cannot be made (no permission in its folder)";
                return false;
            default:
                why = "its lock file cannot be made";
                return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why = "another copy of the program has been saving it for too long";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + jitter() % 2000));
    }
}

}  // namespace vantor
