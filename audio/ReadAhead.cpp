// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/ReadAhead.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vantor {

// One run: its ring and where its worker reads. Shared by the control side and the worker, so
// a stopped worker can finish its read into a ring nobody takes from any more.
struct ReadAhead::Run {
    Run(std::shared_ptr<DiscSource> source, std::size_t capacityFrames, std::size_t chunkFrames,
        std::int64_t first, std::int64_t end, std::function<void()> framesCame)
        : disc(std::move(source)),
          capacity(capacityFrames),
          chunk(chunkFrames),
          ring(capacityFrames * kBytesPerFrame),
          nextFrame(first),
          endFrame(end),
          onFrames(std::move(framesCame)) {}

    const std::shared_ptr<DiscSource> disc;
    const std::size_t capacity;
    const std::size_t chunk;

    // Guards written and taken, and so the ring's frames between them; the worker alone writes
    // the rest of the ring, and only before it moves `written` on.
    std::mutex mutex;
    std::condition_variable_any spaceFreed;
    std::vector<std::byte> ring;
    std::uint64_t written = 0;  // frames put in the ring
    std::uint64_t taken = 0;    // frames taken

    // The worker's only.
    std::int64_t nextFrame;
    const std::int64_t endFrame;
    const std::function<void()> onFrames;
};

// What every worker of one read-ahead shares: whose turn it is at the disc, and how many are
// still running.
struct ReadAhead::Workers {
    mutable std::mutex mutex;
    std::condition_variable_any changed;
    bool reading = false;  // a worker is inside DiscSource::read()
    std::size_t running = 0;
};

ReadAhead::ReadAhead(std::size_t capacityFrames, std::size_t chunkFrames)
    : capacity_(std::max<std::size_t>(capacityFrames, 1)),
      chunk_(std::clamp<std::size_t>(chunkFrames, 1, capacity_)),
      workers_(std::make_shared<Workers>()) {}

ReadAhead::~ReadAhead() {
    stop();
}

void ReadAhead::start(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                      std::int64_t endFrame, std::function<void()> onFrames) {
    stop();
    run_ = std::make_shared<Run>(std::move(disc), capacity_, chunk_, firstFrame, endFrame,
                                 std::move(onFrames));
    {
        std::lock_guard lock(workers_->mutex);
        ++workers_->running;
    }
    std::jthread worker(&ReadAhead::Work, run_, workers_);
    stopRun_ = worker.get_stop_source();
    worker.detach();
}

void ReadAhead::stop() {
    if (!run_) {
        return;
    }
    stopRun_.request_stop();
    stopRun_ = std::stop_source(std::nostopstate);
    run_.reset();
}

void ReadAhead::Work(const std::stop_token& stop, const std::shared_ptr<Run>& run,
                     const std::shared_ptr<Workers>& workers) {
    struct Ended {
        Workers& workers;
        ~Ended() {
            {
                std::lock_guard lock(workers.mutex);
                --workers.running;
            }
            workers.changed.notify_all();
        }
    } ended{*workers};
    // Named so a look at the process's threads tells the disc's reads from the rest.
    pthread_setname_np(pthread_self(), "vantor-read");

    while (run->nextFrame < run->endFrame) {
        std::uint64_t free = 0;
        {
            std::unique_lock lock(run->mutex);
            if (!run->spaceFreed.wait(
                    lock, stop,
                    [&] { return run->capacity - (run->written - run->taken) >= run->chunk; }) ||
                stop.stop_requested()) {
                return;
            }
            free = run->capacity - (run->written - run->taken);
        }
        const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(
            {static_cast<std::int64_t>(run->chunk), static_cast<std::int64_t>(free),
             run->endFrame - run->nextFrame}));
        {
            std::unique_lock lock(workers->mutex);
            if (!workers->changed.wait(lock, stop, [&] { return !workers->reading; }) ||
                stop.stop_requested()) {
                return;
            }
            workers->reading = true;
        }
        // Straight into the ring's free part, in two reads where it wraps: the consumer takes
        // only frames before `written`, which moves on below, under the lock.
        const std::size_t slot = run->written % run->capacity;
        const std::size_t beforeWrap = std::min(frames, run->capacity - slot);
        bool read = run->disc->read(run->nextFrame, beforeWrap,
                                    run->ring.data() + slot * kBytesPerFrame, stop);
        if (read && beforeWrap < frames && !stop.stop_requested()) {
            read = run->disc->read(run->nextFrame + static_cast<std::int64_t>(beforeWrap),
                                   frames - beforeWrap, run->ring.data(), stop);
        }
        {
            std::lock_guard lock(workers->mutex);
            workers->reading = false;
        }
        workers->changed.notify_all();
        // A failed read ends the run before its frames: what is heard stops after the last read
        // that succeeded, rather than running on in silence, and the drive learns of the lost
        // disc through its layout.
        if (stop.stop_requested() || !read) {
            return;
        }
        run->nextFrame += static_cast<std::int64_t>(frames);

        {
            std::lock_guard lock(run->mutex);
            run->written += frames;
        }
        if (run->onFrames && !stop.stop_requested()) {
            run->onFrames();
        }
    }
}

std::size_t ReadAhead::take(std::byte* out, std::size_t maxFrames) {
    if (!run_) {
        return 0;
    }
    Run& run = *run_;
    std::size_t frames = 0;
    bool wakeWorker = false;
    {
        std::lock_guard lock(run.mutex);
        frames =
            static_cast<std::size_t>(std::min<std::uint64_t>(maxFrames, run.written - run.taken));
        const std::size_t slot = run.taken % run.capacity;
        const std::size_t beforeWrap = std::min(frames, run.capacity - slot);
        std::memcpy(out, run.ring.data() + slot * kBytesPerFrame, beforeWrap * kBytesPerFrame);
        std::memcpy(out + beforeWrap * kBytesPerFrame, run.ring.data(),
                    (frames - beforeWrap) * kBytesPerFrame);
        const std::uint64_t freeBefore = run.capacity - (run.written - run.taken);
        run.taken += frames;
        wakeWorker = frames > 0 && freeBefore < run.chunk && freeBefore + frames >= run.chunk;
    }
    if (wakeWorker) {
        run.spaceFreed.notify_one();
    }
    return frames;
}

std::size_t ReadAhead::workersRunning() const {
    std::lock_guard lock(workers_->mutex);
    return workers_->running;
}

bool ReadAhead::awaitWorkersEnded(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(workers_->mutex);
    return workers_->changed.wait_for(lock, timeout, [&] { return workers_->running == 0; });
}

}  // namespace vantor
