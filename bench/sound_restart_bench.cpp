// SPDX-License-Identifier: GPL-3.0-or-later
// The sound server killed while a run plays and started again 2 s later, through PulseAudio and
// through PipeWire's pipewire-pulse, each private to this run: the time from the server
// accepting connections again to the first sample of the run heard again, the samples lost
// (or, below 0, repeated) where it went on, and the program's wake-ups while it waited.
// Read off a recording of the null sink, of a disc whose samples tell their place.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/PulseAudioOutput.h"
#include "audio/SteadyClock.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/MonitorRecording.h"
#include "fakes/PatternHeard.h"
#include "fakes/PrivatePipeWireServer.h"
#include "fakes/PrivatePulseServer.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Context switches of every thread of this process so far: each is a wake-up or a preemption.
double Switches() {
    double all = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                all += std::stod(line.substr(line.find(':') + 1));
        }
    }
    return all;
}

double Seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Heard {
    double soundAfterSeconds = -1;  // from accepting again to the first sample heard again
    double lostSamples = 0;
    double wakeUpsPerSecond = 0;
    double tries = 0;
    bool ok = false;
};

// One kill and restart: `kill`, then after 2 s `comeBack` (which returns once the server accepts
// connections again, and the recording's sample index that moment has), then the run to its
// end. `pieces` gives the recordings' runs, with each run's sample index in a common timeline.
template <typename Server>
Heard Restart(Server& server, TempFolder& folder) {
    folder.write("disc.bin", discfiles::PatternFrames(1, 8 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    Heard heard;
    if (!server.ready())
        return heard;
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    SteadyClock clock;
    std::string error;
    auto output = PulseAudioOutput::Open(clock, error);
    if (!output)
        return heard;
    server.record(folder.path("before.raw"));
    output->play(disc, 0, 8 * kFramesPerSecond);
    std::this_thread::sleep_for(milliseconds(3000));
    server.kill();
    std::this_thread::sleep_for(milliseconds(100));
    const double switchesBefore = Switches();
    const int triesBefore = output->tries();
    const auto goneAt = Steady::now();
    std::this_thread::sleep_for(milliseconds(1900));
    heard.wakeUpsPerSecond = (Switches() - switchesBefore) / Seconds(Steady::now() - goneAt);
    heard.tries = output->tries() - triesBefore;
    const double acceptedAt = server.comeBack(folder.path("after.raw"));
    std::this_thread::sleep_for(milliseconds(6000));
    output->stop();
    const auto runs = server.runs();
    ::unsetenv("PULSE_SERVER");
    if (runs.size() != 2 || acceptedAt < 0)
        return heard;
    heard.soundAfterSeconds = static_cast<double>(runs[1].at) / 44100.0 - acceptedAt;
    heard.lostSamples = static_cast<double>(runs[1].first - runs[0].end);
    heard.ok = true;
    return heard;
}

// PulseAudio: the recorder goes with the server, so the second piece is begun before the
// server opens the program's socket; its timeline starts at the second piece.
class Pulse {
public:
    std::string address() const { return server_.address(); }
    bool ready() const { return server_.ready(); }
    void record(const std::string& path) {
        pieces_.push_back(std::make_unique<MonitorRecording>(server_.controlAddress(), path));
        pieces_.back()->awaitLive();
        liveAt_ = Steady::now();
    }
    void kill() { server_.kill(SIGKILL); }
    double comeBack(const std::string& path) {
        server_.start(false);
        if (!server_.ready())
            return -1;
        record(path);
        const bool listening = server_.listen();
        return listening ? Seconds(Steady::now() - liveAt_) : -1;
    }
    std::vector<PlaceRun> runs() {
        std::vector<PlaceRun> all;
        for (auto& piece : pieces_) {
            piece->stop();
            for (const PlaceRun& run : RunsHeard(piece->bytes())) all.push_back(run);
        }
        return all;
    }

private:
    PrivatePulseServer server_;
    std::vector<std::unique_ptr<MonitorRecording>> pieces_;
    Steady::time_point liveAt_;
};

// PipeWire: one recording through the restart of pipewire-pulse.
class PipeWire {
public:
    std::string address() const { return server_.address(); }
    bool ready() const { return server_.ready(); }
    void record(const std::string& path) {
        recording_ = std::make_unique<PipeWireRecording>(server_, path);
        recording_->awaitLive();
        liveAt_ = Steady::now();
    }
    void kill() { server_.killPulse(SIGKILL); }
    double comeBack(const std::string&) {
        server_.startPulse();
        for (int i = 0; i < 2000; ++i) {
            if (server_.pactl("info").first)
                return Seconds(Steady::now() - liveAt_);
            std::this_thread::sleep_for(milliseconds(2));
        }
        return -1;
    }
    std::vector<PlaceRun> runs() {
        recording_->stop();
        return RunsHeard(recording_->bytes());
    }

private:
    PrivatePipeWireServer server_;
    std::unique_ptr<PipeWireRecording> recording_;
    Steady::time_point liveAt_;
};

template <typename Server>
void BM_ServerRestart(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder folder;
        Server server;
        const Heard heard = Restart(server, folder);
        if (!heard.ok) {
            state.SkipWithError("the run was not heard in two pieces (is the server installed?)");
            return;
        }
        state.SetIterationTime(heard.soundAfterSeconds);
        state.counters["sound_after_ms"] = heard.soundAfterSeconds * 1000;
        state.counters["samples_lost"] = heard.lostSamples;
        state.counters["wakeups_per_s_gone"] = heard.wakeUpsPerSecond;
        state.counters["tries_gone"] = heard.tries;
    }
}
BENCHMARK_TEMPLATE(BM_ServerRestart, Pulse)
    ->Name("ServerRestart/PulseAudio")
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_ServerRestart, PipeWire)
    ->Name("ServerRestart/PipeWire")
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace vantor
