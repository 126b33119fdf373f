// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/DeferredAudioOutput.h"

#include <utility>

namespace vantor {

// Passes calls on to the real output once the opener has made one and answers from its own state
// before that; a volume set early is handed over here, ahead of the first run.
void DeferredAudioOutput::open() {
    if (output_)
        return;
    output_ = opener_();
    if (output_ && volume_)
        output_->setVolume(*volume_);
}

void DeferredAudioOutput::play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                               std::int64_t endFrame) {
    open();
    output_->play(std::move(disc), firstFrame, endFrame);
}

void DeferredAudioOutput::stop() {
    if (output_)
        output_->stop();
}

void DeferredAudioOutput::setVolume(double volume) {
    if (output_) {
        output_->setVolume(volume);
    } else {
        // Not read again after opening: volume() then asks the output itself.
        volume_ = volume;
    }
}

double DeferredAudioOutput::volume() {
    return output_ ? output_->volume() : volume_.value_or(1.0);
}

std::int64_t DeferredAudioOutput::framesHeard() {
    return output_ ? output_->framesHeard() : 0;
}

}  // namespace vantor
