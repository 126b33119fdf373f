// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// Keeps the machine from suspending: while held, the system does not sleep.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // False when no inhibitor can be had; saying why is the inhibitor's part.
    virtual bool hold() = 0;
    virtual void release() = 0;
};

// Holds a sleep inhibitor for as long as the player plays, so the machine does not suspend in the
// middle of a disc, and lets it go when playing ends (pause, stop, the end of the list, another
// disc, the program's end). An inhibitor refused is asked again only when playing starts again.
class SleepGuard {
public:
    explicit SleepGuard(SleepInhibitor& inhibitor) : inhibitor_(inhibitor) {}
    ~SleepGuard();
    SleepGuard(const SleepGuard&) = delete;
    SleepGuard& operator=(const SleepGuard&) = delete;

    // After every event: whether the player plays now.
    void update(bool playing);

private:
    SleepInhibitor& inhibitor_;
    bool playing_ = false;
    bool held_ = false;
};

}  // namespace vantor
