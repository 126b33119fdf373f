// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor {

// A disc held in memory, described by its tracks' lengths in frames, for tests. Its samples are
// generated so that every frame says which track and frame it is (see FillFrame), and tests can
// compare bytes. The disc can be removed, or another inserted, as a user would change discs; the
// change is seen (and generation() grows) at the next layout().
// All methods may be called from any thread.
class MemoryDisc : public DiscSource {
public:
    // An empty list is an empty drive.
    explicit MemoryDisc(const std::vector<std::int64_t>& trackLengths = {});

    // Puts another disc in the drive (an empty list empties it). Inserting the same lengths again
    // is still a change of disc.
    void insert(const std::vector<std::int64_t>& trackLengths);
    void remove() { insert({}); }

    std::optional<DiscLayout> layout() override;
    std::string problem() const override;
    std::uint64_t generation() const override;
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

    // The kBytesPerFrame bytes of disc frame `frame` (counted from the start of track 1) lying in
    // `track` (1-based): bytes 0-3 hold the frame and bytes 4-5 the track, little-endian; byte i
    // from 6 on is (frame + i) mod 256.
    static void FillFrame(int track, std::int64_t frame, std::byte* out);

    // The layout a disc of these track lengths has (nullopt for an empty list).
    static std::optional<DiscLayout> LayoutOf(const std::vector<std::int64_t>& trackLengths);

private:
    mutable std::mutex mutex_;
    std::optional<DiscLayout> inDrive_;  // what is physically in the drive
    std::optional<DiscLayout> seen_;     // what layout() last reported
    bool changed_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace vantor
