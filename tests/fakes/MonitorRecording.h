// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vantor {

// A recorder the shell runs, its standard output going to `path`, from construction (once live)
// until stop().
class ShellRecording {
public:
    // `command` writes the recording to its standard output.
    ShellRecording(const std::string& command, std::string path) : path_(std::move(path)) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("sh", "sh", "-c", (command + " > '" + path_ + "'").c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ShellRecording() { stop(); }
    ShellRecording(const ShellRecording&) = delete;
    ShellRecording& operator=(const ShellRecording&) = delete;

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // Waits (at most 10 s) until something is recorded, silence included: before that, what the
    // sink plays is not recorded. False when it never is.
    bool awaitLive() const {
        for (int i = 0; i < 1000; ++i) {
            std::error_code error;
            if (std::filesystem::file_size(path_, error) > 0 && !error)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The recorded bytes; after stop().
    std::vector<char> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
    pid_t pid_ = -1;
};

// What a PulseAudio server's null sink plays, recorded from its monitor by parec into `path`
// (raw s16le stereo at 44.1 kHz). Small reads (10 ms), so that little is lost when parec is
// ended.
class MonitorRecording : public ShellRecording {
public:
    MonitorRecording(const std::string& server, std::string path)
        : ShellRecording("exec env PULSE_SERVER='" + server +
                             "' parec -d null.monitor --format=s16le --rate=44100 --channels=2 "
                             "--latency-msec=10",
                         std::move(path)) {}
};

}  // namespace vantor
