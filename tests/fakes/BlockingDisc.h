// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor {

// A one-track disc whose frame f reads as discfiles::PatternFrame(tag, f), and whose reads can be
// held, as a drive that does not answer holds them: a held read blocks, whatever its stop token
// says, until the test releases it. Another disc can be inserted while a read is held; the change
// is seen at the next layout(). Every method may be called from any thread.
class BlockingDisc : public DiscSource {
public:
    explicit BlockingDisc(std::int64_t frames = 1000) : frames_(frames) {}

    std::optional<DiscLayout> layout() override;
    std::string problem() const override { return {}; }
    std::uint64_t generation() const override;
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

    // Puts a disc of `frames` frames (and pattern `tag`) in the drive.
    void insert(std::int64_t frames, int tag);
    // Reads from now on block until release().
    void hold();
    void release();
    // Blocks until `count` reads have begun.
    void awaitReadsStarted(int count);

    int readsStarted() const;
    int readsFinished() const;
    bool readInProgress() const { return readsStarted() > readsFinished(); }
    // The first frame of each read, in the order they began.
    std::vector<std::int64_t> readStarts() const;
    // Reads that began while another was in progress (the contract says: none).
    int overlaps() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::int64_t frames_;
    int tag_ = 1;
    bool inserted_ = false;
    std::uint64_t generation_ = 0;
    bool open_ = true;
    int started_ = 0;
    int finished_ = 0;
    int overlaps_ = 0;
    std::vector<std::int64_t> starts_;
};

}  // namespace vantor
