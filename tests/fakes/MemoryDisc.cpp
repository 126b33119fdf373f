// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes/MemoryDisc.h"

#include <algorithm>
#include <cstring>

namespace vantor {

// Simulates a drive with two views of its disc: one that insert() replaces at once and read()
// uses, and one that layout() brings up to date and problem() reports from. Between an insert()
// and the next layout(), reads therefore already give the new disc while problem() and
// generation() still describe the old one. One mutex guards both views. The disc given here counts
// as already seen, so the first layout() leaves the generation at 0.
MemoryDisc::MemoryDisc(const std::vector<std::int64_t>& trackLengths)
    : inDrive_(LayoutOf(trackLengths)), seen_(inDrive_) {}

std::optional<DiscLayout> MemoryDisc::LayoutOf(const std::vector<std::int64_t>& trackLengths) {
    if (trackLengths.empty()) {
        return std::nullopt;
    }
    DiscLayout layout;
    std::int64_t start = 0;
    for (std::int64_t length : trackLengths) {
        layout.trackStarts.push_back(start);
        // A negative length counts as 0, which keeps the starts in ascending order for the binary
        // search in read().
        start += std::max<std::int64_t>(length, 0);
    }
    layout.endFrame = start;
    return layout;
}

void MemoryDisc::insert(const std::vector<std::int64_t>& trackLengths) {
    std::lock_guard lock(mutex_);
    inDrive_ = LayoutOf(trackLengths);
    changed_ = true;
}

std::string MemoryDisc::problem() const {
    std::lock_guard lock(mutex_);
    return seen_ ? "" : "the drive is empty";
}

std::optional<DiscLayout> MemoryDisc::layout() {
    std::lock_guard lock(mutex_);
    // Several inserts between two calls raise the generation by one only, and the last disc wins.
    if (changed_) {
        changed_ = false;
        seen_ = inDrive_;
        ++generation_;
    }
    return seen_;
}

std::uint64_t MemoryDisc::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void MemoryDisc::FillFrame(int track, std::int64_t frame, std::byte* out) {
    const auto frameBits = static_cast<std::uint32_t>(frame);
    const auto trackBits = static_cast<std::uint16_t>(track);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::byte>((frameBits >> (8 * i)) & 0xFF);
    }
    out[4] = static_cast<std::byte>(trackBits & 0xFF);
    out[5] = static_cast<std::byte>(trackBits >> 8);
    for (std::size_t i = 6; i < kBytesPerFrame; ++i) {
        out[i] = static_cast<std::byte>((static_cast<std::uint64_t>(frame) + i) & 0xFF);
    }
}

bool MemoryDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                      std::stop_token stop) {
    std::lock_guard lock(mutex_);
    // Reads see the disc physically present, as a drive's laser does.
    if (!inDrive_) {
        return false;
    }
    const DiscLayout& disc = *inDrive_;
    for (std::size_t n = 0; n < frameCount; ++n) {
        const std::int64_t frame = firstFrame + static_cast<std::int64_t>(n);
        std::byte* target = out + n * kBytesPerFrame;
        // Frames off the disc, or left when a stop is requested, become zeros, and the call still
        // returns true.
        if (stop.stop_requested() || frame < 0 || frame >= disc.endFrame) {
            std::memset(target, 0, kBytesPerFrame);
            continue;
        }
        // The count of starts at or before the frame is its 1-based track: with lengths 100, 0 and
        // 50 the starts are 0, 100 and 100, so frame 99 gives 1 and frame 100 gives 3, passing
        // over the empty track.
        const auto after =
            std::upper_bound(disc.trackStarts.begin(), disc.trackStarts.end(), frame);
        FillFrame(static_cast<int>(after - disc.trackStarts.begin()), frame, target);
    }
    return true;
}

}  // namespace vantor
