// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakes/MonitorRecording.h"
#include "fakes/PrivatePipeWireServer.h"
#include "fakes/PrivatePulseServer.h"

namespace vantor {

// For tests that run against each kind of server: a sound server with a null sink recorded, killed
// and started again, as each server does it.
class SoundServer {
public:
    virtual ~SoundServer() = default;
    virtual std::string address() const = 0;
    virtual std::pair<bool, std::string> pactl(const std::string& arguments) const = 0;
    virtual bool ready() const = 0;
    virtual std::string log() const = 0;
    // Starts recording what the sink plays; false when it does not.
    virtual bool record(const std::string& path) = 0;
    // The server goes (its recording with it, where the sink goes too).
    virtual void kill() = 0;
    // The server comes back; returns once it accepts the program's connections again, the
    // sink recorded from then on.
    virtual bool comeBack(const std::string& path) = 0;
    // Every piece recorded, in order; ends the recording.
    virtual std::vector<std::vector<char>> recorded() = 0;
};

// Killing PulseAudio takes its null sink and the recorder with it: the recording is in two
// pieces, the second begun before the server opens the program's socket again.
class PulseServer : public SoundServer {
public:
    std::string address() const override { return server_.address(); }
    std::pair<bool, std::string> pactl(const std::string& arguments) const override {
        return server_.pactl(arguments);
    }
    bool ready() const override { return server_.ready(); }
    std::string log() const override { return server_.log(); }
    bool record(const std::string& path) override {
        pieces_.push_back(std::make_unique<MonitorRecording>(server_.controlAddress(), path));
        return pieces_.back()->awaitLive();
    }
    void kill() override { server_.kill(SIGKILL); }
    bool comeBack(const std::string& path) override {
        server_.start(false);
        return server_.ready() && record(path) && server_.listen();
    }
    std::vector<std::vector<char>> recorded() override {
        std::vector<std::vector<char>> all;
        for (auto& piece : pieces_) {
            piece->stop();
            all.push_back(piece->bytes());
        }
        return all;
    }

private:
    PrivatePulseServer server_;
    std::vector<std::unique_ptr<MonitorRecording>> pieces_;
};

// PipeWire's sink outlives pipewire-pulse: one recording through the restart.
class PipeWireServer : public SoundServer {
public:
    std::string address() const override { return server_.address(); }
    std::pair<bool, std::string> pactl(const std::string& arguments) const override {
        return server_.pactl(arguments);
    }
    bool ready() const override { return server_.ready(); }
    std::string log() const override { return server_.log(); }
    bool record(const std::string& path) override {
        recording_ = std::make_unique<PipeWireRecording>(server_, path);
        return recording_->awaitLive();
    }
    void kill() override { server_.killPulse(SIGKILL); }
    bool comeBack(const std::string&) override {
        server_.startPulse();
        for (int i = 0; i < 400; ++i) {
            if (server_.pactl("info").first)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<std::vector<char>> recorded() override {
        recording_->stop();
        return {recording_->bytes()};
    }

private:
    PrivatePipeWireServer server_;
    std::unique_ptr<PipeWireRecording> recording_;
};

struct SoundServerKind {
    const char* name;
    const char* needed;  // the commands it takes
    std::unique_ptr<SoundServer> (*make)();
};
inline const SoundServerKind kSoundServerKinds[] = {
    {"PulseAudio", "pulseaudio pactl parec",
     [] { return std::unique_ptr<SoundServer>(new PulseServer); }},
    {"PipeWire", "pipewire wireplumber pipewire-pulse pw-record pactl",
     [] { return std::unique_ptr<SoundServer>(new PipeWireServer); }},
};

}  // namespace vantor
