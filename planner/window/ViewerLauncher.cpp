// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/ViewerLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; glibc's own needs _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace vantor {

ViewerLauncher::ViewerLauncher(std::vector<std::string> command) : command_(std::move(command)) {
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
}

bool ViewerLauncher::start(const std::string& path, std::function<void()> failed) {
    if (command_.empty())
        return false;
    std::vector<std::string> words = command_;
    words.push_back(path);
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    started_.push_back({pid, std::chrono::steady_clock::now(), std::move(failed)});
    timer_.start(50);
    return true;
}

void ViewerLauncher::check() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> report;
    bool watching = false;
    for (auto it = started_.begin(); it != started_.end();) {
        int status = 0;
        const pid_t ended = waitpid(it->pid, &status, WNOHANG);
        const bool atOnce = now - it->at <= atOnce_;
        if (ended == 0) {
            watching = watching || atOnce;
            ++it;
            continue;
        }
        // Ended (or no longer ours to collect, ended < 0): an error counts only at once.
        const bool error = ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (ended > 0 && error && atOnce && it->failed)
            report.push_back(std::move(it->failed));
        it = started_.erase(it);
    }
    if (started_.empty()) {
        timer_.stop();
    } else {
        // Past the moment, only to collect the exit now and then.
        timer_.setInterval(watching ? 50 : 1000);
    }
    for (const auto& failed : report) failed();
}

}  // namespace vantor
