#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor {

// Reads a run of disc frames ahead of the sound, on a worker thread of its own, into a ring of
// whole frames, so that whoever takes them (an audio callback) never waits on the disc. A drive
// may take long over a read (spinning up, re-reading a scratch); the ring covers that time.
class ReadAhead {
public:
    explicit ReadAhead(std::size_t capacityFrames = 2 * kFramesPerSecond,
                       std::size_t chunkFrames = kFramesPerSecond / 5);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Control thread; not while take() runs. Drops whatever was buffered and starts reading
    // frames [firstFrame, endFrame) of `disc` on the worker. `disc` must outlive the run.
    void start(DiscSource& disc, std::int64_t firstFrame, std::int64_t endFrame);

    // Control thread. Ends the run: returns once the worker has finished the read in progress.
    void stop();

    // Consumer thread (one at a time). Copies up to `maxFrames` frames that are ready, in order,
    // into `out` and returns how many. Never waits for the disc; only for a copy into the ring.
    std::size_t take(std::byte* out, std::size_t maxFrames);

private:
    void work();

    const std::size_t capacity_;  // frames
    const std::size_t chunk_;     // frames per read of the disc
    std::vector<std::byte> ring_;

    std::mutex mutex_;  // guards everything below
    std::condition_variable spaceFreed_;
    bool stopping_ = false;
    std::uint64_t written_ = 0;  // frames put in the ring since start()
    std::uint64_t taken_ = 0;    // frames taken since start()

    // Set by start(), read by the worker only.
    DiscSource* disc_ = nullptr;
    std::int64_t nextFrame_ = 0;
    std::int64_t endFrame_ = 0;
    std::thread worker_;
};

}  // namespace vantor
