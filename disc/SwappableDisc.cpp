// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/SwappableDisc.h"

#include <utility>

namespace vantor {

// The source must not be null: its generation is read at once.
SwappableDisc::SwappableDisc(std::unique_ptr<DiscSource> inserted)
    : inserted_(std::move(inserted)), insertedGeneration_(inserted_->generation()) {}

void SwappableDisc::replace(std::unique_ptr<DiscSource> inserted) {
    // Declared outside the locked block, so this reference is dropped after the mutex is released.
    // A read() under way holds its own, and the old source lives until that ends.
    std::shared_ptr<DiscSource> old;
    {
        const std::lock_guard lock(mutex_);
        old = std::exchange(inserted_, std::move(inserted));
    }
    insertedGeneration_ = inserted_->generation();
    // Counted even when both sources report the same generation number.
    ++generation_;
    // The last speed asked for carries over to the new source.
    if (speed_) {
        inserted_->setSpeed(*speed_);
    }
}

Outcome<TrayMove> SwappableDisc::moveTray() {
    return inserted_->moveTray();
}

void SwappableDisc::setSpeed(int speed) {
    speed_ = speed;
    inserted_->setSpeed(speed);
}

// The lock covers only the copying of the pointer, so a long read does not hold up replace().
std::shared_ptr<DiscSource> SwappableDisc::insertedForReads() const {
    const std::lock_guard lock(mutex_);
    return inserted_;
}

std::optional<DiscLayout> SwappableDisc::layout() {
    std::optional<DiscLayout> layout = inserted_->layout();
    // Read after layout(), which may itself move it on. A jump from 4 to 6 adds one here.
    const std::uint64_t seen = inserted_->generation();
    if (seen != insertedGeneration_) {
        insertedGeneration_ = seen;
        ++generation_;
    }
    return layout;
}

std::string SwappableDisc::problem() const {
    return inserted_->problem();
}

std::vector<std::string> SwappableDisc::notes() const {
    return inserted_->notes();
}

DiscText SwappableDisc::text() const {
    return inserted_->text();
}

std::optional<DiscToc> SwappableDisc::toc() const {
    return inserted_->toc();
}

bool SwappableDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                         std::stop_token stop) {
    return insertedForReads()->read(firstFrame, frameCount, out, std::move(stop));
}

}  // namespace vantor
