#pragma once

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
// touches no user's sound set-up and lives as long as the object.
class PrivatePulseServer {
public:
    PrivatePulseServer() {
        socket_ = (folder_.path() / "native").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("HOME", folder_.path().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
            const std::string log = "--log-target=file:" + (folder_.path() / "log").string();
            const std::string native =
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
            ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--use-pid-file=no", "--disallow-exit", "--load=module-null-sink",
                     native.c_str(), log.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PrivatePulseServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    std::string address() const { return "unix:" + socket_; }
    // pactl with `arguments` against this server.
    std::pair<bool, std::string> pactl(const std::string& arguments) const {
        return Output("PULSE_SERVER=" + address() + " pactl " + arguments + " 2>&1");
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
    TempFolder folder_;
    std::string socket_;
    pid_t pid_ = -1;
};

}  // namespace vantor
