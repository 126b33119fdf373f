// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor {

// The disc source of a drive whose disc can be exchanged while the program runs: it passes every
// call on to the source now inserted, and replace() puts another one in its place, as a user
// swapping the disc in the tray. The change is seen as any disc change is: generation() grows, so
// the drive stops and goes to the start at its next look, and the monitor rescans.
class SwappableDisc : public DiscSource {
public:
    explicit SwappableDisc(std::unique_ptr<DiscSource> inserted);

    // User-interface thread. Never waits for a read() in progress: the old source lives on until
    // the last read of it returns. Stop the output first: until the drive sees the change it may
    // go on sounding, now from the new disc at the old one's position.
    void replace(std::unique_ptr<DiscSource> inserted);

    // User-interface thread, like replace(), so these need no lock: a slow look at a real drive
    // never holds up the sound's reads.
    std::optional<DiscLayout> layout() override;
    std::string problem() const override;
    std::vector<std::string> notes() const override;
    DiscText text() const override;
    std::optional<DiscToc> toc() const override;
    // Of the source now inserted; the speed is asked of each source inserted later too.
    Outcome<TrayMove> moveTray() override;
    void setSpeed(int speed) override;
    // Any thread.
    std::uint64_t generation() const override { return generation_; }
    // Any one thread at a time.
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

private:
    // The source now inserted, for read() on other threads. Held only to copy or exchange it.
    std::shared_ptr<DiscSource> insertedForReads() const;

    mutable std::mutex mutex_;  // guards inserted_ being exchanged while read() copies it
    std::shared_ptr<DiscSource> inserted_;
    // The inserted source's own generation when last looked at: its own changes count here too.
    std::uint64_t insertedGeneration_;
    std::optional<int> speed_;  // user-interface thread
    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace vantor
