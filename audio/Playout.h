#pragma once

#include <cstdint>
#include <deque>

namespace vantor {

// The frames of a run that a device has sounded, for a device that plays each buffer handed to
// it over the buffer's length, from the moment it was handed or from the end of the buffer
// before it, whichever is later. A buffer holds `bufferFrames` frames' time: the run's frames
// first, silence for the rest. Times are milliseconds of one clock. Not thread-safe.
class Playout {
public:
    explicit Playout(std::int64_t bufferFrames) : bufferFrames_(bufferFrames) {}

    // A new run: nothing handed, nothing heard.
    void restart();
    // A buffer holding `frames` frames of the run (0 for a buffer of silence) was handed at
    // `nowMs`.
    void handed(std::int64_t frames, std::int64_t nowMs);
    // Frames of the run heard by `nowMs`: every buffer played out, and the part of the one
    // playing that its time covers, in whole frames.
    std::int64_t heard(std::int64_t nowMs) const;
    // Frames of the run handed so far.
    std::int64_t handedFrames() const { return handed_; }

private:
    struct Buffer {
        std::int64_t start;  // when it begins to sound, in 1/75 ms
        std::int64_t frames;
    };
    void settle(std::int64_t now);

    const std::int64_t bufferFrames_;
    std::int64_t played_ = 0;  // frames of the buffers already played out
    std::int64_t handed_ = 0;
    std::deque<Buffer> pending_;  // handed, not yet played out, oldest first
};

}  // namespace vantor
