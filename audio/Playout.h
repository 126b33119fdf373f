// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>

namespace vantor {

// The samples of a run that a device has sounded, for a device that plays each buffer handed to
// it over the buffer's length (44.1 kHz), from the moment it was handed or from the end of the
// buffer before it, whichever is later. A buffer holds `bufferSamples` samples' time: maybe some
// samples of something else first (the end of an earlier run), then the run's, then silence.
// Times are milliseconds of one clock. Not thread-safe.
class Playout {
public:
    explicit Playout(std::int64_t bufferSamples) : bufferSamples_(bufferSamples) {}

    // A new run: nothing handed, nothing heard.
    void restart();
    // A buffer was handed at `nowMs`: `leading` samples of something else, then `samples`
    // samples of the run (0 for a buffer of silence).
    void handed(std::int64_t samples, std::int64_t nowMs, std::int64_t leading = 0);
    // Samples of the run heard by `nowMs`: every buffer played out, and the part of the one
    // playing that its time covers.
    std::int64_t heardSamples(std::int64_t nowMs) const;
    std::int64_t handedSamples() const { return handed_; }

private:
    struct Buffer {
        std::int64_t start;  // when it begins to sound, in tenths of a sample
        std::int64_t leading;
        std::int64_t samples;
    };
    void settle(std::int64_t now);

    const std::int64_t bufferSamples_;
    std::int64_t played_ = 0;  // samples of the buffers already played out
    std::int64_t handed_ = 0;
    std::deque<Buffer> pending_;  // handed, not yet played out, oldest first
};

}  // namespace vantor
