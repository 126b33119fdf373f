// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/DeferredAudioOutput.h"

#include <utility>

namespace vantor {

void DeferredAudioOutput::open() {
    if (!output_)
        output_ = opener_();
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

std::int64_t DeferredAudioOutput::framesHeard() {
    return output_ ? output_->framesHeard() : 0;
}

}  // namespace vantor
