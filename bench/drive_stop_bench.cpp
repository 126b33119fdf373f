// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window waits for a command while the disc is in a read that takes 2 seconds (a
// scratch, a drive spinning up): "stop cd", a seek while playing, and the first "status cd length"
// after the disc changed. Sound goes through SDL's disk driver into /dev/null. Each iteration
// starts a run, waits until its read has begun, times the command alone, then lets the read end
// before the next iteration. The time the stopped worker goes on for is shown beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"

namespace vantor {
namespace {

constexpr auto kReadTime = std::chrono::seconds(2);

// A disc whose every read takes two seconds, whatever its stop token says, as a drive that
// re-reads a scratch does.
class SlowDisc : public DiscSource {
public:
    std::optional<DiscLayout> layout() override {
        std::lock_guard lock(mutex_);
        if (swapped_) {
            swapped_ = false;
            ++generation_;
        }
        return DiscLayout{{0}, frames_, {}};
    }
    std::string problem() const override { return {}; }
    std::uint64_t generation() const override {
        std::lock_guard lock(mutex_);
        return generation_;
    }
    bool read(std::int64_t, std::size_t frameCount, std::byte* out, std::stop_token) override {
        {
            std::lock_guard lock(mutex_);
            ++started_;
        }
        changed_.notify_all();
        std::this_thread::sleep_for(kReadTime);
        std::fill(out, out + frameCount * kBytesPerFrame, std::byte{1});
        return true;
    }
    void awaitReadsStarted(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    int readsStarted() {
        std::lock_guard lock(mutex_);
        return started_;
    }
    void swap() {
        std::lock_guard lock(mutex_);
        frames_ = frames_ == 75000 ? 60000 : 75000;
        swapped_ = true;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    std::int64_t frames_ = 75000;
    bool swapped_ = false;
    std::uint64_t generation_ = 0;
};

// Times `command` (after `before`, untimed) while a read is two seconds from its end at most.
void TimeDuringARead(benchmark::State& state, const std::function<void(MciChannel&)>& before,
                     const std::function<void(MciChannel&, SlowDisc&)>& command) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::string error;
    static const SteadyClock kClock;
    auto output = SdlAudioOutput::Open(kClock, error);
    if (!output) {
        state.SkipWithError(("SDL's disk driver did not open: " + error).c_str());
        return;
    }
    auto disc = std::make_shared<SlowDisc>();
    StandInDevice device(disc, *output);
    MciChannel channel(device);
    channel.send("open cdaudio alias cd");
    channel.send("set cd time format tmsf");
    double workerSeconds = 0;
    for (auto _ : state) {
        before(channel);
        channel.send("play cd");
        disc->awaitReadsStarted(disc->readsStarted() + 1);
        const auto start = std::chrono::steady_clock::now();
        command(channel, *disc);
        const auto answered = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(answered - start).count());
        channel.send("stop cd");
        output->readAhead().awaitWorkersEnded(2 * kReadTime);
        workerSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - answered).count();
    }
    state.counters["worker_ran_on_s"] = workerSeconds / static_cast<double>(state.iterations());
}

void BM_StopWhileAReadTakesTwoSeconds(benchmark::State& state) {
    TimeDuringARead(
        state, [](MciChannel&) {},
        [](MciChannel& channel, SlowDisc&) { benchmark::DoNotOptimize(channel.send("stop cd")); });
}
BENCHMARK(BM_StopWhileAReadTakesTwoSeconds)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

// What a click on the colour bar sends while playing.
void BM_SeekWhileAReadTakesTwoSeconds(benchmark::State& state) {
    TimeDuringARead(
        state, [](MciChannel&) {},
        [](MciChannel& channel, SlowDisc&) {
            channel.send("stop cd");
            channel.send("set cd time format ms");
            benchmark::DoNotOptimize(channel.send("seek cd to 60000"));
            channel.send("set cd time format tmsf");
            channel.send("play cd");
        });
}
BENCHMARK(BM_SeekWhileAReadTakesTwoSeconds)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

void BM_DiscChangeSeenWhileAReadTakesTwoSeconds(benchmark::State& state) {
    TimeDuringARead(
        state, [](MciChannel&) {},
        [](MciChannel& channel, SlowDisc& disc) {
            disc.swap();
            benchmark::DoNotOptimize(channel.send("status cd length"));
        });
}
BENCHMARK(BM_DiscChangeSeenWhileAReadTakesTwoSeconds)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
