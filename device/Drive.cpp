// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/Drive.h"

#include <algorithm>
#include <utility>

namespace vantor {

Drive::Drive(std::shared_ptr<DiscSource> disc, AudioOutput& output)
    : source_(std::move(disc)), output_(output), generation_(source_->generation()) {}

void Drive::look() {
    if (!looked_) {
        readDisc();
        looked_ = oncePerTurn_;
    }
    if (mode_ == Mode::Playing && heardPosition() >= runEnd_) {
        output_.stop();
        mode_ = Mode::Stopped;
        position_ = runEnd_;
    }
}

void Drive::readDisc() {
    layout_ = source_->layout();
    if (layout_ && layout_->trackStarts.empty()) {
        layout_.reset();  // a disc without audio tracks is no audio disc
    }
    const std::uint64_t generation = source_->generation();
    if (generation != generation_) {
        generation_ = generation;
        if (mode_ == Mode::Playing) {
            output_.stop();
        }
        mode_ = Mode::Stopped;
        position_ = 0;
        held_ = true;
    }
}

const DiscLayout* Drive::discNeeded() {
    toldGeneration_.reset();
    look();
    if (held_) {
        ++heldAnswers_;
        return nullptr;
    }
    return layout_ ? &*layout_ : nullptr;
}

std::int64_t Drive::heardPosition() {
    return std::min(runEnd_, runStart_ + std::max<std::int64_t>(0, output_.framesHeard()));
}

DeviceResult<std::int64_t> Drive::length() {
    const DiscLayout* layout = discNeeded();
    if (!layout) {
        if (held_) {
            toldGeneration_ = generation_;
        }
        return DeviceError::NoDisc;
    }
    return layout->endFrame;
}

DeviceResult<DiscLayout> Drive::disc() {
    const DiscLayout* layout = discNeeded();
    if (!layout) {
        return DeviceError::NoDisc;
    }
    return *layout;
}

DeviceResult<std::int64_t> Drive::position() {
    if (!discNeeded()) {
        return DeviceError::NoDisc;
    }
    return mode_ == Mode::Playing ? heardPosition() : position_;
}

Drive::Mode Drive::mode() {
    look();
    return mode_;
}

std::string Drive::problem() const {
    if (held_) {
        return "the disc was changed (look " + std::to_string(heldAnswers_) + ")";
    }
    return source_->problem();
}

std::optional<DeviceError> Drive::seek(std::int64_t frame) {
    const DiscLayout* layout = discNeeded();
    if (!layout) {
        return DeviceError::NoDisc;
    }
    if (frame < 0 || frame > layout->endFrame) {
        return DeviceError::PastEnd;
    }
    halt(Mode::Stopped);
    position_ = frame;
    return std::nullopt;
}

std::optional<DeviceError> Drive::play() {
    const DiscLayout* layout = discNeeded();
    if (!layout) {
        return DeviceError::NoDisc;
    }
    if (mode_ == Mode::Playing) {
        return std::nullopt;
    }
    const std::int64_t end = layout->endFrame;
    if (position_ >= end) {
        // Nothing left to hear: the drive stays stopped at the end.
        mode_ = Mode::Stopped;
        return std::nullopt;
    }
    runStart_ = position_;
    runEnd_ = end;
    mode_ = Mode::Playing;
    output_.play(source_, runStart_, runEnd_);
    return std::nullopt;
}

void Drive::pause() {
    toldGeneration_.reset();
    look();
    halt(Mode::Paused);
}

void Drive::stop() {
    const std::optional<std::uint64_t> told = std::exchange(toldGeneration_, std::nullopt);
    look();
    // Only the change that was told: one seen since is held on.
    if (told == generation_) {
        held_ = false;  // the window's rescan: it reads the disc now in the drive
    }
    halt(Mode::Stopped);
}

void Drive::halt(Mode mode) {
    if (mode_ == Mode::Playing) {
        // Silence first: until stop() returns the output may hand over more frames, and the
        // position must count them or a later play would repeat them.
        output_.stop();
        position_ = heardPosition();
        mode_ = mode;
    } else if (mode == Mode::Stopped) {
        mode_ = Mode::Stopped;
    }
}

}  // namespace vantor
