// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "audio/AudioOutput.h"

namespace vantor {

// A sound output opened only when it is first needed: by open(), which the program calls once its
// window has been drawn, or else by the first play(). The sound system's start (its server, its
// threads) is then no part of the time to the first frame. Until it is open, stop() has nothing to
// silence and nothing has been heard. User-interface thread, as AudioOutput.
class DeferredAudioOutput : public AudioOutput {
public:
    using Opener = std::function<std::unique_ptr<AudioOutput>()>;

    explicit DeferredAudioOutput(Opener opener) : opener_(std::move(opener)) {}

    // Opens the output unless it is open.
    void open();
    bool isOpen() const { return output_ != nullptr; }

    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    void stop() override;
    std::int64_t framesHeard() override;
    Status sounding() override { return output_ ? output_->sounding() : Status(Done{}); }
    // Until it is open, kept for it.
    void setVolume(double volume) override;
    double volume() override;

private:
    Opener opener_;
    std::unique_ptr<AudioOutput> output_;
    std::optional<double> volume_;  // set before the output was open
};

}  // namespace vantor
