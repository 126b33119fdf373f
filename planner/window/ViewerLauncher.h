// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vantor {

// Starts the program that shows a saved file, with no shell between and without waiting for it,
// then watches it for a moment: a program that ends with an error at once (xdg-open finding
// nothing to show the file with) is reported. It is never stopped, nor waited for beyond the
// moment; once it ends its exit is collected. GUI thread only.
class ViewerLauncher : public QObject {
public:
    // `command`: the program and its first arguments; the file's path is added last. The program
    // is looked up on PATH.
    explicit ViewerLauncher(std::vector<std::string> command);

    // Starts the program for `path`; false when it cannot be started. `failed` runs later, from
    // the event loop, should the program end with an error within `atOnce`.
    bool start(const std::string& path, std::function<void()> failed);

    // How long after the start an error still counts as "at once".
    void setAtOnce(std::chrono::milliseconds atOnce) { atOnce_ = atOnce; }
    // Programs started whose end has not been collected.
    std::size_t running() const { return started_.size(); }

private:
    struct Started {
        pid_t pid;
        std::chrono::steady_clock::time_point at;
        std::function<void()> failed;
    };
    void check();

    std::vector<std::string> command_;
    std::chrono::milliseconds atOnce_{3000};
    std::vector<Started> started_;
    QTimer timer_;
};

}  // namespace vantor
