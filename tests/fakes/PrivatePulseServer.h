// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "fakes/TempFolder.h"

namespace vantor {

// What `command` prints on its standard output, and whether it exited with 0.
inline std::pair<bool, std::string> Output(const std::string& command) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {false, out};
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return {::pclose(pipe) == 0, out};
}

// A PulseAudio server of this test's own, with one null sink, in a folder of its own: it
// touches no user's sound set-up and lives as long as the object, unless kill() ends it and
// start() starts it again there. Besides the socket the program is told of (address()), it
// listens on one of the tests' own (controlAddress()), which pactl and the recorder use: a
// restart can then bring the server up with only that one, for the recorder to be live before
// listen() opens the program's socket.
class PrivatePulseServer {
public:
    PrivatePulseServer() {
        socket_ = (folder_.path() / "native").string();
        control_ = (folder_.path() / "control").string();
        start();
    }
    ~PrivatePulseServer() { kill(SIGTERM); }
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Starts the server (again), on the program's socket too unless `withSocket` is false.
    void start(bool withSocket = true) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with a test that dies
            ::setenv("HOME", folder_.path().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
            const std::string log = "--log-target=file:" + (folder_.path() / "log").string();
            const std::string native = "--load=" + Listening(socket_);
            const std::string control = "--load=" + Listening(control_);
            ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--use-pid-file=no", "--disallow-exit", "--load=module-null-sink", log.c_str(),
                     control.c_str(), withSocket ? native.c_str() : nullptr,
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // Ends the server with `signal` (SIGKILL: a crash) and waits for it.
    void kill(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // Opens the program's socket on a server started without it. False when the server refuses.
    bool listen() const { return pactl("load-module " + Listening(socket_)).first; }

    std::string address() const { return "unix:" + socket_; }
    std::string controlAddress() const { return "unix:" + control_; }
    // pactl with `arguments` against this server.
    std::pair<bool, std::string> pactl(const std::string& arguments) const {
        return Output("PULSE_SERVER=" + controlAddress() + " pactl " + arguments + " 2>&1");
    }
    // Waits until the server answers, at most 10 s. False when it never does.
    bool ready() const {
        for (int i = 0; i < 200; ++i) {
            if (pactl("info").first)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string log() const {
        std::ifstream in(folder_.path() / "log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    static std::string Listening(const std::string& socket) {
        return "module-native-protocol-unix auth-anonymous=1 socket=" + socket;
    }

    TempFolder folder_;
    std::string socket_;
    std::string control_;
    pid_t pid_ = -1;
};

}  // namespace vantor
