// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <chrono>
#include <string>

#include "common/Outcome.h"

namespace vantor {

// The lock that every read-modify-write of a store file holds, so that two running copies of the
// program never interleave their saves: the file "<store>.lock" beside the store file (QLockFile,
// created exclusively, removed when released). A lock left by a copy that died is broken at once
// (its process is gone, or it was left empty by a copy killed as it made it), and any other one
// older than kStaleAfter whatever its process.
class StoreLock {
public:
    static constexpr std::chrono::seconds kStaleAfter{30};
    // How long a save waits for another copy's save to end.
    static constexpr std::chrono::seconds kPatience{5};

    // `storePath` is the store file itself (a link's target, not the link).
    explicit StoreLock(const std::string& storePath);
    // Released (the lock file removed) when held.
    ~StoreLock() = default;

    // Takes the lock, waiting at most `patience`; when it cannot, why not, as a phrase: when the
    // lock file cannot be made, of the kind of the system's error and saying it (a read-only file
    // system, a full disk, no permission); Busy when another copy held it all that time.
    Status take(std::chrono::milliseconds patience = kPatience);
    // Takes it only if no one holds it now.
    bool tryTake();

private:
    QLockFile file_;
};

}  // namespace vantor
