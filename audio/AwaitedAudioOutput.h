// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "audio/AudioOutput.h"

namespace vantor {

// The output to play through while none can be opened: a run played here is not heard, its
// position holds at its first frame and sounding() says `reason`, while a thread of its own tries
// `open` again every half second (and at once at each play()). Once an output opens, the next
// call here hands it the run, which then sounds from its start; from then on every call goes to
// that output. While nothing plays nothing is tried. Calls as AudioOutput (user-interface
// thread); `open` runs on the output's thread.
class AwaitedAudioOutput : public AudioOutput {
public:
    using Opener = std::function<std::unique_ptr<AudioOutput>()>;

    AwaitedAudioOutput(Opener open, std::string reason);
    ~AwaitedAudioOutput() override;
    AwaitedAudioOutput(const AwaitedAudioOutput&) = delete;
    AwaitedAudioOutput& operator=(const AwaitedAudioOutput&) = delete;

    void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
              std::int64_t endFrame) override;
    void stop() override;
    std::int64_t framesHeard() override;
    Status sounding() override;
    // Until an output is adopted, kept for it.
    void setVolume(double volume) override;
    double volume() override;

    // Any thread. Tries made so far, and whether an output has been opened.
    int tries() const;
    bool opened() const;

private:
    // Takes over an output the thread has opened, handing it the run if one plays.
    void adopt();
    void keepTrying(const std::stop_token& stop);

    const Opener open_;
    const std::string reason_;
    std::unique_ptr<AudioOutput> output_;  // once adopted; user-interface thread

    // The run, while one plays and no output is adopted; user-interface thread.
    bool playing_ = false;
    std::shared_ptr<DiscSource> disc_;
    std::int64_t firstFrame_ = 0;
    std::int64_t endFrame_ = 0;
    std::optional<double> volume_;  // set before an output was adopted

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool wanted_ = false;                 // a run waits for an output
    std::unique_ptr<AudioOutput> found_;  // opened by the thread, not yet adopted
    bool now_ = false;                    // a play() wants a try without waiting
    bool opened_ = false;
    int tries_ = 0;
    std::jthread thread_;  // last: it uses all above
};

}  // namespace vantor
