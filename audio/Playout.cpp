// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/Playout.h"

#include <algorithm>

namespace vantor {

namespace {

// Time in tenths of a sample at 44.1 kHz: a millisecond is exactly 441 of them.
constexpr std::int64_t kUnitsPerSample = 10;
std::int64_t Units(std::int64_t ms) {
    return ms * 441;
}

}  // namespace

void Playout::restart() {
    played_ = 0;
    handed_ = 0;
    pending_.clear();
}

void Playout::settle(std::int64_t now) {
    // A buffer lasts its full length however few samples it holds: 4410 samples' time is 44100
    // units, 100 ms.
    while (!pending_.empty() && now - pending_.front().start >= bufferSamples_ * kUnitsPerSample) {
        played_ += pending_.front().samples;
        pending_.pop_front();
    }
}

void Playout::handed(std::int64_t samples, std::int64_t nowMs, std::int64_t leading) {
    const std::int64_t now = Units(nowMs);
    settle(now);
    // After a gap the buffer starts now, so the gap never counts as heard.
    const std::int64_t start =
        pending_.empty() ? now
                         : std::max(now, pending_.back().start + bufferSamples_ * kUnitsPerSample);
    pending_.push_back({start, leading, samples});
    handed_ += samples;
}

std::int64_t Playout::heardSamples(std::int64_t nowMs) const {
    const std::int64_t now = Units(nowMs);
    std::int64_t heard = played_;
    for (const Buffer& buffer : pending_) {
        // Starts only grow along the queue, so no later buffer has begun either.
        if (now <= buffer.start) {
            break;
        }
        // At 50 ms (22050 units) with 1000 leading, 2205 - 1000 = 1205 are heard. The clamp gives
        // 0 during the leading samples and the full count once silence follows.
        const std::int64_t sounded = (now - buffer.start) / kUnitsPerSample - buffer.leading;
        heard += std::clamp<std::int64_t>(sounded, 0, buffer.samples);
    }
    return heard;
}

}  // namespace vantor
