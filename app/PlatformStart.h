// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// Around the making of the QApplication: what Qt says while it starts its window platform is held
// back. When no platform starts (no display to show the window on), Qt would say so in several
// lines and abort the process; instead one line of ours says so on the standard error stream and
// the process ends with exit code 1. Once started, what was held back is said after all.
// Main thread, once.
class PlatformStart {
public:
    PlatformStart();
    // The platform has started: Qt's messages go their usual way again.
    void started();
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

private:
    bool released_ = false;
};

}  // namespace vantor
