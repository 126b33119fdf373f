// SPDX-License-Identifier: GPL-3.0-or-later
// The disc scan's command load on the stand-in device: what the player sends, one command at a
// time, when it scans a 52-track disc (no probe fails, so every track costs a seek and three
// commands), with the disc looked at directly or on a thread of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/OffThreadDisc.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

constexpr int kTracks = 52;

std::vector<std::int64_t> TrackLengths() {
    std::vector<std::int64_t> lengths;
    for (int t = 1; t <= kTracks; ++t) {
        lengths.push_back((60 + t) * kFramesPerSecond + t);
    }
    return lengths;
}

// The same scan with the disc looked at on a thread of its own, as the program opens every disc
// (OffThreadDisc): every command's look at the disc is a round trip to that thread.
std::shared_ptr<DiscSource> Disc(bool offThread) {
    if (!offThread)
        return std::make_shared<MemoryDisc>(TrackLengths());
    return std::make_shared<OffThreadDisc>(
        "the disc", [] { return std::make_unique<MemoryDisc>(TrackLengths()); });
}

void BM_ScanCommandLoad(benchmark::State& state) {
    ManualClock clock;
    CountingAudioOutput output(clock);
    StandInDevice device(Disc(state.range(0) != 0), output);
    MciChannel channel(device);
    std::vector<std::string> seeks;
    for (int t = 1; t <= kTracks; ++t) {
        seeks.push_back("seek cd to " + std::to_string(t) + ":00");
    }
    channel.send("open cdaudio alias cd");

    std::size_t replyBytes = 0;
    for (auto _ : state) {
        channel.send("stop cd");
        channel.send("open cdaudio alias cd");  // already open: fails, as in the player
        channel.send("set cd time format tmsf");
        replyBytes += channel.send("status cd length").size();
        for (const std::string& seek : seeks) {
            const bool found = channel.send(seek).empty();
            channel.send("set cd time format ms");
            replyBytes += channel.send(found ? "status cd position" : "status cd length").size();
            channel.send("set cd time format tmsf");
        }
    }
    benchmark::DoNotOptimize(replyBytes);
    state.SetItemsProcessed(state.iterations() * (4 + 4 * kTracks));
}
BENCHMARK(BM_ScanCommandLoad)->ArgName("offThread")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
