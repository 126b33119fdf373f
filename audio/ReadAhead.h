// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "disc/DiscSource.h"

namespace vantor {

// Reads a run of disc frames ahead of the sound, on a worker thread of its own, into a ring of
// whole frames, so that whoever takes them (an audio callback) never waits on the disc. A drive
// may take long over a read (spinning up, re-reading a scratch); the ring covers that time.
//
// Stopping never waits for the disc. Each run has a worker and a ring of its own; the worker
// holds the disc and its run's ring through shared pointers, checks its stop token between
// reads (and hands it to read(), which checks it between sectors), and is detached from the
// start. A stopped worker ends by itself as soon as its read returns; one whose read never
// returns is abandoned there, still holding what it may touch, and counted by workersRunning().
// Workers of one read-ahead take turns at the disc: a new run's worker waits until an abandoned
// worker's read has returned, so reads of a source never overlap, and the new run reads the
// disc the drive has then, from its own first frame. A read that fails ends the run: its frames
// are never given, so the sound stops after the last frames that were read.
class ReadAhead {
public:
    // What the outputs read ahead with: a second per read, so the worker wakes once a second
    // while playing, and a ring of three, so a read starts with two seconds still to sound.
    static constexpr std::size_t kOutputRingFrames = std::size_t{3} * kFramesPerSecond;
    static constexpr std::size_t kOutputReadFrames = kFramesPerSecond;

    explicit ReadAhead(std::size_t capacityFrames = std::size_t{2} * kFramesPerSecond,
                       std::size_t chunkFrames = kFramesPerSecond / 5);
    // Stops the run as stop() does; never waits for a worker.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Control thread; not while take() runs. Stops any earlier run, drops whatever was buffered
    // and starts reading frames [firstFrame, endFrame) of `disc` on a new worker.
    // `onFrames`, when given, is called on the worker each time frames of the run have come into
    // the ring (outside its lock), until the run is stopped. It may be called after stop() has
    // returned, and after this object is gone (an abandoned worker): it must hold what it
    // touches.
    void start(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame, std::int64_t endFrame,
               std::function<void()> onFrames = {});

    // Control thread; not while take() runs. Ends the run at once: take() gives nothing more of
    // it, and its worker is asked to stop and left to end by itself.
    void stop();

    // Consumer thread (one at a time). Copies up to `maxFrames` frames that are ready, in order,
    // into `out` and returns how many. Never waits for the disc; only for a copy into the ring.
    std::size_t take(std::byte* out, std::size_t maxFrames);

    // Any thread. Workers that have not ended yet: the current run's and any stopped ones.
    std::size_t workersRunning() const;
    // Any thread. Waits until every worker has ended or `timeout` has passed; true when all have.
    bool awaitWorkersEnded(std::chrono::milliseconds timeout) const;

private:
    struct Run;
    struct Workers;
    static void Work(const std::stop_token& stop, const std::shared_ptr<Run>& run,
                     const std::shared_ptr<Workers>& workers);

    const std::size_t capacity_;  // frames
    const std::size_t chunk_;     // frames per read of the disc
    std::shared_ptr<Workers> workers_;
    std::shared_ptr<Run> run_;  // the current run; null when stopped
    std::stop_source stopRun_;  // the current run's worker's
};

}  // namespace vantor
