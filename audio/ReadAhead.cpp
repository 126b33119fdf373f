#include "audio/ReadAhead.h"

#include <algorithm>
#include <cstring>

namespace vantor {

ReadAhead::ReadAhead(std::size_t capacityFrames, std::size_t chunkFrames)
    : capacity_(std::max<std::size_t>(capacityFrames, 1)),
      chunk_(std::clamp<std::size_t>(chunkFrames, 1, capacity_)),
      ring_(capacity_ * kBytesPerFrame) {}

ReadAhead::~ReadAhead() {
    stop();
}

void ReadAhead::start(DiscSource& disc, std::int64_t firstFrame, std::int64_t endFrame) {
    stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        written_ = 0;
        taken_ = 0;
    }
    disc_ = &disc;
    nextFrame_ = firstFrame;
    endFrame_ = endFrame;
    worker_ = std::thread([this] { work(); });
}

void ReadAhead::stop() {
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    spaceFreed_.notify_all();
    worker_.join();
}

void ReadAhead::work() {
    std::vector<std::byte> block(chunk_ * kBytesPerFrame);
    while (nextFrame_ < endFrame_) {
        std::uint64_t free = 0;
        {
            std::unique_lock lock(mutex_);
            spaceFreed_.wait(
                lock, [&] { return stopping_ || capacity_ - (written_ - taken_) >= chunk_; });
            if (stopping_) {
                return;
            }
            free = capacity_ - (written_ - taken_);
        }
        const auto frames = static_cast<std::size_t>(
            std::min<std::int64_t>({static_cast<std::int64_t>(chunk_),
                                    static_cast<std::int64_t>(free), endFrame_ - nextFrame_}));
        // A failed read leaves silence; the drive notices a lost disc through its layout.
        disc_->read(nextFrame_, frames, block.data());
        nextFrame_ += static_cast<std::int64_t>(frames);

        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t slot = (written_ + i) % capacity_;
            std::memcpy(ring_.data() + slot * kBytesPerFrame, block.data() + i * kBytesPerFrame,
                        kBytesPerFrame);
        }
        written_ += frames;
    }
}

std::size_t ReadAhead::take(std::byte* out, std::size_t maxFrames) {
    std::size_t frames = 0;
    bool wakeWorker = false;
    {
        std::lock_guard lock(mutex_);
        frames = static_cast<std::size_t>(std::min<std::uint64_t>(maxFrames, written_ - taken_));
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t slot = (taken_ + i) % capacity_;
            std::memcpy(out + i * kBytesPerFrame, ring_.data() + slot * kBytesPerFrame,
                        kBytesPerFrame);
        }
        const std::uint64_t freeBefore = capacity_ - (written_ - taken_);
        taken_ += frames;
        wakeWorker = frames > 0 && freeBefore < chunk_ && freeBefore + frames >= chunk_;
    }
    if (wakeWorker) {
        spaceFreed_.notify_one();
    }
    return frames;
}

}  // namespace vantor
