// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/OffThreadDisc.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

namespace vantor {

struct OffThreadDisc::Shared {
    std::mutex mutex;  // never held across a call into the inner source
    std::condition_variable changed;
    std::shared_ptr<DiscSource> source;  // once opened; for read()
    std::uint64_t asked = 0;             // looks asked for, counted from 1
    std::uint64_t answered = 0;          // the last look that has ended
    std::optional<DiscLayout> layout;    // its answer
    std::string problem;
    std::vector<std::string> notes;
    DiscText text;
    std::optional<DiscToc> toc;
    std::uint64_t generation = 0;
    // Tray moves asked for and done, counted from 1, and the last one's answer.
    std::uint64_t traysAsked = 0;
    std::uint64_t traysMoved = 0;
    std::optional<Outcome<TrayMove>> moved;
    std::optional<int> speed;  // asked for and not yet passed on
    bool stopping = false;
    bool finished = false;  // the thread has let go of the source and is ending
};

// The disc's own thread: opens the source, then looks at it whenever a look is asked for, serving
// the speed and the tray moves asked for in between.
void OffThreadDisc::Serve(std::shared_ptr<Shared> shared, const Opener& open) {
    std::shared_ptr<DiscSource> source = open();
    {
        std::lock_guard lock(shared->mutex);
        shared->source = source;
    }
    std::uint64_t serving = 1;
    // The tray moves and the speed asked for since the last look, in the order they matter:
    // the speed first, since an eject is asked after the reads have stopped.
    auto serveRequests = [&] {
        std::unique_lock lock(shared->mutex);
        while (shared->speed || shared->traysAsked > shared->traysMoved) {
            if (const std::optional<int> speed = std::exchange(shared->speed, std::nullopt)) {
                lock.unlock();
                source->setSpeed(*speed);
                lock.lock();
                continue;
            }
            const std::uint64_t tray = shared->traysAsked;
            lock.unlock();
            Outcome<TrayMove> moved = source->moveTray();
            lock.lock();
            shared->moved = std::move(moved);
            shared->traysMoved = tray;
            shared->changed.notify_all();
        }
    };
    for (;;) {
        serveRequests();
        std::optional<DiscLayout> layout = source->layout();
        std::string problem = source->problem();
        std::vector<std::string> notes = source->notes();
        DiscText text = source->text();
        std::optional<DiscToc> toc = source->toc();
        const std::uint64_t generation = source->generation();
        std::unique_lock lock(shared->mutex);
        shared->layout = std::move(layout);
        shared->problem = std::move(problem);
        shared->notes = std::move(notes);
        shared->text = std::move(text);
        shared->toc = std::move(toc);
        shared->generation = generation;
        shared->answered = serving;
        shared->changed.notify_all();
        // A speed or a tray asked for alone is served without a look: a look nobody asked
        // for would take the news of a change that the next asked look must see.
        for (;;) {
            shared->changed.wait(lock, [&] {
                return shared->stopping || shared->asked > serving || shared->speed ||
                       shared->traysAsked > shared->traysMoved;
            });
            if (shared->stopping || shared->asked > serving) {
                break;
            }
            lock.unlock();
            serveRequests();
            lock.lock();
        }
        if (shared->stopping) {
            break;
        }
        serving = shared->asked;
    }
    serveRequests();
    {
        std::lock_guard lock(shared->mutex);
        shared->source.reset();
    }
    source.reset();  // here, unless a read() still holds it
    std::lock_guard lock(shared->mutex);
    shared->finished = true;
    shared->changed.notify_all();
}

OffThreadDisc::OffThreadDisc(std::string name, Opener open, std::chrono::milliseconds patience,
                             Clock clock)
    : name_(std::move(name)),
      patience_(patience),
      clock_(std::move(clock)),
      shared_(std::make_shared<Shared>()) {
    problem_ = name_ + " has not answered yet";
    shared_->asked = 1;  // the look that follows the opening
    asked_ = clock_();
    thread_ = std::thread(Serve, shared_, std::move(open));
}

OffThreadDisc::~OffThreadDisc() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, patience_, [&] { return shared_->finished; });
    const bool finished = shared_->finished;
    lock.unlock();
    if (finished) {
        // `finished` is set as the thread's last work under the lock, so this join is brief.
        thread_.join();
    } else {
        thread_.detach();
    }
}

void OffThreadDisc::adoptAnswer() {
    if (shared_->answered <= adopted_) {
        return;
    }
    const bool first = adopted_ == 0;
    if (unanswered_ || shared_->layout != layout_ ||
        (!first && shared_->generation != innerGeneration_)) {
        ++generation_;
    }
    unanswered_ = false;
    takeAnswer();
}

void OffThreadDisc::takeAnswer() {
    layout_ = shared_->layout;
    problem_ = shared_->problem;
    notes_ = shared_->notes;
    text_ = shared_->text;
    toc_ = shared_->toc;
    innerGeneration_ = shared_->generation;
    adopted_ = shared_->answered;
}

std::optional<DiscLayout> OffThreadDisc::layout() {
    std::unique_lock lock(shared_->mutex);
    if (!firstAwaited_) {
        // The first answer is the disc as it was all along, not a change of disc.
        firstAwaited_ = true;
        shared_->changed.wait_for(lock, patience_, [&] { return shared_->answered >= 1; });
        if (shared_->answered >= 1) {
            takeAnswer();
        }
    }
    adoptAnswer();
    // The disc's thread waits for a look while the last one is answered, so its source may be
    // asked here whether a look would tell anything new (it never waits).
    if (shared_->answered == shared_->asked && adopted_ == shared_->answered && shared_->source &&
        shared_->source->unchangedSinceLook()) {
        return layout_;
    }
    if (shared_->answered == shared_->asked) {
        const std::uint64_t look = ++shared_->asked;
        asked_ = clock_();
        shared_->changed.notify_all();
        shared_->changed.wait_for(lock, patience_, [&] { return shared_->answered >= look; });
        adoptAnswer();
    } else if (!unanswered_ && clock_() - asked_ >= kUnanswered) {
        unanswered_ = true;
        if (layout_) {
            layout_.reset();
            notes_.clear();
            text_ = {};
            toc_.reset();
            ++generation_;
        }
        problem_ =
            name_ + " has not answered for " + std::to_string(kUnanswered.count()) + " seconds";
    }
    return layout_;
}

Outcome<TrayMove> OffThreadDisc::moveTray() {
    std::unique_lock lock(shared_->mutex);
    const std::uint64_t tray = ++shared_->traysAsked;
    ++shared_->asked;  // and a look after it, which the next layout() takes
    asked_ = clock_();
    shared_->changed.notify_all();
    if (!shared_->changed.wait_for(lock, kUnanswered,
                                   [&] { return shared_->traysMoved >= tray; })) {
        return Problem{Failure::TimedOut, name_ + " has not answered for " +
                                              std::to_string(kUnanswered.count()) + " seconds"};
    }
    return *shared_->moved;
}

void OffThreadDisc::setSpeed(int speed) {
    std::lock_guard lock(shared_->mutex);
    shared_->speed = speed;
    shared_->changed.notify_all();
}

void OffThreadDisc::awaitAnswer() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [&] { return shared_->answered == shared_->asked; });
}

bool OffThreadDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                         std::stop_token stop) {
    std::shared_ptr<DiscSource> source;
    {
        std::lock_guard lock(shared_->mutex);
        // The copied pointer keeps the source alive through the read, even if the thread lets go
        // of it meanwhile.
        source = shared_->source;
    }
    if (!source) {
        std::memset(out, 0, frameCount * kBytesPerFrame);
        return false;
    }
    return source->read(firstFrame, frameCount, out, std::move(stop));
}

}  // namespace vantor
