// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/CountingAudioOutput.h"

#include <algorithm>

namespace vantor {

// Sounds nothing and ignores the disc: the frames heard are worked out from the clock time since
// play(), capped at the run's length.
void CountingAudioOutput::play(std::shared_ptr<DiscSource>, std::int64_t firstFrame,
                               std::int64_t endFrame) {
    running_ = true;
    startMs_ = clock_.nowMs();
    runLength_ = std::max<std::int64_t>(0, endFrame - firstFrame);
    heardAtStop_ = 0;
}

void CountingAudioOutput::stop() {
    // Read while running_ is still true; afterwards framesHeard() would only return the old
    // heardAtStop_.
    heardAtStop_ = framesHeard();
    running_ = false;
}

std::int64_t CountingAudioOutput::framesHeard() {
    if (!running_) {
        return heardAtStop_;
    }
    const std::int64_t elapsedMs = std::max<std::int64_t>(0, clock_.nowMs() - startMs_);
    return std::min(runLength_, elapsedMs * kFramesPerSecond / 1000);
}

}  // namespace vantor
