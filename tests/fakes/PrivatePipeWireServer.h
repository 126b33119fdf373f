// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/MonitorRecording.h"
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"

namespace vantor {

// PipeWire with WirePlumber and its PulseAudio server (pipewire-pulse), of this test's own: a
// runtime folder, a configuration and a session bus of their own, headless, touching no user's
// sound set-up, for as long as the object lives. The graph runs at 44.1 kHz and has one sink,
// "null", defined in PipeWire's own configuration: it outlives pipewire-pulse, so killPulse() and
// startPulse() end and restart only the PulseAudio server while the sink, and a PipeWireRecording
// of it, go on.
class PrivatePipeWireServer {
public:
    PrivatePipeWireServer() {
        std::filesystem::create_directories(folder_.path() / "run");
        std::filesystem::permissions(folder_.path() / "run", std::filesystem::perms::owner_all);
        const std::filesystem::path conf = folder_.path() / "config/pipewire/pipewire.conf.d";
        std::filesystem::create_directories(conf);
        std::ofstream(conf / "null.conf") << R"(context.properties = {
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
}
context.objects = [
    { factory = adapter
      args = {
          factory.name = support.null-audio-sink
          node.name = "null"
          node.description = "Null sink"
          media.class = "Audio/Sink"
          audio.position = [ FL FR ]
          audio.rate = 44100
          object.linger = true
          monitor.channel-volumes = true
      }
    }
]
)";
        bus_ = run({"dbus-daemon", "--session", "--nofork", "--address=" + busAddress()}, "bus");
        AwaitFile(folder_.path() / "bus");
        pipewire_ = run({"pipewire"}, "pipewire");
        AwaitFile(folder_.path() / "run/pipewire-0");
        session_ = run({"wireplumber"}, "wireplumber");
        startPulse();
    }
    ~PrivatePipeWireServer() {
        for (pid_t* pid : {&pulse_, &session_, &pipewire_, &bus_}) End(*pid, SIGTERM);
    }
    PrivatePipeWireServer(const PrivatePipeWireServer&) = delete;
    PrivatePipeWireServer& operator=(const PrivatePipeWireServer&) = delete;

    // PipeWire's PulseAudio server, ended with `signal` and started again.
    void killPulse(int signal) { End(pulse_, signal); }
    void startPulse() { pulse_ = run({"pipewire-pulse"}, "pipewire-pulse"); }

    std::string address() const { return "unix:" + (folder_.path() / "run/pulse/native").string(); }
    std::pair<bool, std::string> pactl(const std::string& arguments) const {
        return Output("PULSE_SERVER=" + address() + " pactl " + arguments + " 2>&1");
    }
    // Waits until the PulseAudio server answers and has the sink, at most 10 s.
    bool ready() const {
        for (int i = 0; i < 200; ++i) {
            const auto [ok, sinks] = pactl("list short sinks");
            if (ok && sinks.find("null") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string log() const {
        std::string all;
        for (const char* name : {"bus", "pipewire", "wireplumber", "pipewire-pulse"}) {
            std::ifstream in(folder_.path() / (std::string(name) + ".log"));
            all += std::string("--- ") + name + "\n" +
                   std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    // The environment a PipeWire client of this server is run with, as "NAME=value ...".
    std::string environment() const {
        return "XDG_RUNTIME_DIR=" + (folder_.path() / "run").string() +
               " XDG_CONFIG_HOME=" + (folder_.path() / "config").string() +
               " HOME=" + folder_.path().string() + " DBUS_SESSION_BUS_ADDRESS=" + busAddress();
    }

private:
    std::string busAddress() const { return "unix:path=" + (folder_.path() / "bus").string(); }

    pid_t run(const std::vector<std::string>& command, const char* logName) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with a test that dies
            ::setenv("XDG_RUNTIME_DIR", (folder_.path() / "run").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
            ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (folder_.path() / "data").c_str(), 1);
            ::setenv("HOME", folder_.path().c_str(), 1);
            ::setenv("DBUS_SESSION_BUS_ADDRESS", busAddress().c_str(), 1);
            ::unsetenv("PULSE_SERVER");
            ::unsetenv("PIPEWIRE_REMOTE");
            const std::string log = (folder_.path() / (std::string(logName) + ".log")).string();
            std::FILE* out = std::fopen(log.c_str(), "a");
            if (out) {
                ::dup2(::fileno(out), 1);
                ::dup2(::fileno(out), 2);
            }
            std::vector<char*> argv;
            argv.reserve(command.size() + 1);
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    static void AwaitFile(const std::filesystem::path& path) {
        for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    static void End(pid_t& pid, int signal) {
        if (pid > 0) {
            ::kill(pid, signal);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    TempFolder folder_;
    pid_t bus_ = -1;
    pid_t pipewire_ = -1;
    pid_t session_ = -1;
    pid_t pulse_ = -1;
};

// What PipeWire's null sink plays, recorded by pw-record into `path` (raw s16le stereo at 44.1
// kHz) from construction (once live) until stop(), through restarts of pipewire-pulse.
class PipeWireRecording : public ShellRecording {
public:
    PipeWireRecording(const PrivatePipeWireServer& server, std::string path)
        : ShellRecording("exec env " + server.environment() +
                             " pw-record --target null -P '{ stream.capture.sink = true }' "
                             "--rate 44100 --channels 2 --format s16 --latency 10ms - 2>/dev/null",
                         std::move(path)) {}
};

}  // namespace vantor
