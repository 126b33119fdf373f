#include "audio/Playout.h"

#include <algorithm>

#include "disc/DiscSource.h"

namespace vantor {

namespace {

// Time in 1/75 ms, so a frame lasts exactly 1000 units.
constexpr std::int64_t kUnitsPerFrame = 1000;
std::int64_t Units(std::int64_t ms) {
    return ms * kFramesPerSecond;
}

}  // namespace

void Playout::restart() {
    played_ = 0;
    handed_ = 0;
    pending_.clear();
}

void Playout::settle(std::int64_t now) {
    while (!pending_.empty() && now - pending_.front().start >= bufferFrames_ * kUnitsPerFrame) {
        played_ += pending_.front().frames;
        pending_.pop_front();
    }
}

void Playout::handed(std::int64_t frames, std::int64_t nowMs) {
    const std::int64_t now = Units(nowMs);
    settle(now);
    const std::int64_t start =
        pending_.empty() ? now
                         : std::max(now, pending_.back().start + bufferFrames_ * kUnitsPerFrame);
    pending_.push_back({start, frames});
    handed_ += frames;
}

std::int64_t Playout::heard(std::int64_t nowMs) const {
    const std::int64_t now = Units(nowMs);
    std::int64_t heard = played_;
    for (const Buffer& buffer : pending_) {
        if (now <= buffer.start) {
            break;
        }
        heard += std::min(buffer.frames, (now - buffer.start) / kUnitsPerFrame);
    }
    return heard;
}

}  // namespace vantor
