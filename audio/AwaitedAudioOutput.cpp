// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AwaitedAudioOutput.h"

#include <pthread.h>

#include <chrono>
#include <utility>

namespace vantor {

namespace {

// Stands in for an output while a worker thread keeps trying to open one. The user-interface
// thread records the run and the volume; the worker leaves an opened output in found_, under
// mutex_, and ends. The next call that goes through adopt() moves it to output_, which only the
// user-interface thread touches, and passes on what was recorded.
constexpr std::chrono::milliseconds kRetryWait{500};

}  // namespace

AwaitedAudioOutput::AwaitedAudioOutput(Opener open, std::string reason)
    : open_(std::move(open)),
      reason_(std::move(reason)),
      thread_([this](const std::stop_token& stop) { keepTrying(stop); }) {}

AwaitedAudioOutput::~AwaitedAudioOutput() {
    thread_.request_stop();
    // Waits for a try in progress, since the worker uses the members declared before it.
    thread_.join();
    if (output_) {
        output_->stop();
    }
}

void AwaitedAudioOutput::keepTrying(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "vantor-await");
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        changed_.wait(lock, stop, [&] { return wanted_ && !found_; });
        if (stop.stop_requested()) {
            break;
        }
        ++tries_;
        // Cleared before the try, so a play() that arrives during open_ sets it again and the next
        // try skips the wait.
        now_ = false;
        // Opening runs without the lock, so play() and stop() need not wait for it.
        lock.unlock();
        std::unique_ptr<AudioOutput> output = open_();
        lock.lock();
        if (output) {
            found_ = std::move(output);
            opened_ = true;
            wanted_ = false;
            break;
        }
        changed_.wait_for(lock, stop, kRetryWait, [&] { return now_ || !wanted_; });
    }
}

void AwaitedAudioOutput::adopt() {
    if (output_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        output_ = std::move(found_);
    }
    // The volume goes first, so the run starts at the level already chosen.
    if (output_ && volume_) {
        output_->setVolume(*volume_);
    }
    if (output_ && playing_) {
        output_->play(std::move(disc_), firstFrame_, endFrame_);
    }
    disc_.reset();
}

void AwaitedAudioOutput::play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                              std::int64_t endFrame) {
    adopt();
    if (output_) {
        output_->play(std::move(disc), firstFrame, endFrame);
        return;
    }
    playing_ = true;
    disc_ = std::move(disc);
    firstFrame_ = firstFrame;
    endFrame_ = endFrame;
    std::lock_guard lock(mutex_);
    wanted_ = true;
    now_ = true;  // play tries at once
    changed_.notify_all();
}

void AwaitedAudioOutput::stop() {
    if (output_) {
        output_->stop();
        return;
    }
    // An output found but not yet adopted stays in found_; with playing_ false, a later adopt()
    // takes it without starting the old run.
    playing_ = false;
    disc_.reset();
    std::lock_guard lock(mutex_);
    wanted_ = false;
}

std::int64_t AwaitedAudioOutput::framesHeard() {
    adopt();
    return output_ ? output_->framesHeard() : 0;
}

void AwaitedAudioOutput::setVolume(double volume) {
    adopt();
    if (output_) {
        output_->setVolume(volume);
    } else {
        volume_ = volume;
    }
}

double AwaitedAudioOutput::volume() {
    adopt();
    return output_ ? output_->volume() : volume_.value_or(1.0);
}

Status AwaitedAudioOutput::sounding() {
    adopt();
    if (output_) {
        return output_->sounding();
    }
    if (playing_) {
        return Problem{Failure::NotFound, reason_};
    }
    return Done{};
}

int AwaitedAudioOutput::tries() const {
    std::lock_guard lock(mutex_);
    return tries_;
}

bool AwaitedAudioOutput::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace vantor
