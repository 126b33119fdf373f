// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes/BlockingDisc.h"

#include <algorithm>
#include <cstring>

#include "fakes/DiscImageFiles.h"

namespace vantor {

// Simulates a disc drive whose reads a test can stall and count. A read records its start, waits
// on the condition variable until the gate is open, then fills the buffer with pattern frames. One
// mutex guards all the state, and the wait gives it up, so other calls still get through during a
// held read. Inserts made between two layout() calls raise the generation once.
std::optional<DiscLayout> BlockingDisc::layout() {
    std::lock_guard lock(mutex_);
    if (inserted_) {
        inserted_ = false;
        ++generation_;
    }
    return DiscLayout{{0}, frames_, {}};
}

std::uint64_t BlockingDisc::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

bool BlockingDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                        std::stop_token) {
    std::unique_lock lock(mutex_);
    // Tested before this read is counted: with one read held, 1 > 0 records an overlap, while a
    // lone read sees equal counts.
    if (started_ > finished_) {
        ++overlaps_;
    }
    ++started_;
    starts_.push_back(firstFrame);
    // Held reads and awaitReadsStarted() share this condition variable, so waking just one waiter
    // could miss the right one.
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    for (std::size_t i = 0; i < frameCount; ++i) {
        // The tag is taken after the wait, so a disc inserted during a hold supplies the held
        // read's data.
        const auto frame = discfiles::PatternFrame(tag_, firstFrame + static_cast<std::int64_t>(i));
        std::copy(frame.begin(), frame.end(), out + i * kBytesPerFrame);
    }
    ++finished_;
    changed_.notify_all();
    return true;
}

void BlockingDisc::insert(std::int64_t frames, int tag) {
    std::lock_guard lock(mutex_);
    frames_ = frames;
    tag_ = tag;
    inserted_ = true;
}

void BlockingDisc::hold() {
    std::lock_guard lock(mutex_);
    // Needs no notification, since closing the gate cannot satisfy a waiter.
    open_ = false;
}

void BlockingDisc::release() {
    // Notified under the lock: the read let go may be the disc's last owner, and must not end it
    // while the notification is still touching it.
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

void BlockingDisc::awaitReadsStarted(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= count; });
}

int BlockingDisc::readsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

int BlockingDisc::readsFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::vector<std::int64_t> BlockingDisc::readStarts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

int BlockingDisc::overlaps() const {
    std::lock_guard lock(mutex_);
    return overlaps_;
}

}  // namespace vantor
