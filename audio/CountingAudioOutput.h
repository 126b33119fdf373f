// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/AudioOutput.h"
#include "audio/Clock.h"

namespace vantor {

// An output without sound: a run is "heard" at 75 frames per second of `clock` time from play(),
// never more than the run's length. Reads nothing from the disc. Its volume is kept as given, as
// a real output's would be (0 to 1), though nothing is heard.
class CountingAudioOutput : public AudioOutput {
public:
    explicit CountingAudioOutput(const Clock& clock) : clock_(clock) {}

    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    void stop() override;
    std::int64_t framesHeard() override;
    void setVolume(double volume) override { volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
    double volume() override { return volume_; }

private:
    double volume_ = 1.0;
    const Clock& clock_;
    bool running_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t runLength_ = 0;
    std::int64_t heardAtStop_ = 0;
};

}  // namespace vantor
