#include "device/Drive.h"

#include <algorithm>
#include <utility>

namespace vantor {

Drive::Drive(std::shared_ptr<DiscSource> disc, AudioOutput& output)
    : source_(std::move(disc)), output_(output), generation_(source_->generation()) {}

const std::optional<DiscLayout>& Drive::refresh() {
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
    }
    if (mode_ == Mode::Playing && heardPosition() >= runEnd_) {
        output_.stop();
        mode_ = Mode::Stopped;
        position_ = runEnd_;
    }
    return layout_;
}

std::int64_t Drive::heardPosition() {
    return std::min(runEnd_, runStart_ + std::max<std::int64_t>(0, output_.framesHeard()));
}

DeviceResult<DiscLayout> Drive::disc() {
    const auto& layout = refresh();
    if (!layout) {
        return DeviceError::NoDisc;
    }
    return *layout;
}

DeviceResult<std::int64_t> Drive::position() {
    if (!refresh()) {
        return DeviceError::NoDisc;
    }
    return mode_ == Mode::Playing ? heardPosition() : position_;
}

Drive::Mode Drive::mode() {
    refresh();
    return mode_;
}

std::optional<DeviceError> Drive::seek(std::int64_t frame) {
    const auto& layout = refresh();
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
    const auto& layout = refresh();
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
    refresh();
    halt(Mode::Paused);
}

void Drive::stop() {
    refresh();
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
