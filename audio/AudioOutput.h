// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "common/Outcome.h"
#include "disc/DiscSource.h"

namespace vantor {

// Where the drive's sound goes. The output paces playback: the drive's position while playing is
// the frame where the run started plus the frames heard so far. An output that cannot sound a
// run (its server gone, its stream ended, its device removed, none there at all) counts nothing
// as heard until it can again, and then goes on from there: the position holds while nobody
// hears it, and no music is skipped.
// All calls come from the user-interface thread and return at once, however slow the disc;
// implementations may read `disc` on threads of their own, which share it, so it lives as long
// as such a thread may read it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts sounding frames [firstFrame, endFrame) of `disc`, replacing any earlier run.
    virtual void play(std::shared_ptr<DiscSource> disc, std::int64_t firstFrame,
                      std::int64_t endFrame) = 0;

    // Silences the output at once. From then on framesHeard() stays fixed: every frame that
    // reached the output counts, so a play() from the position it gives repeats nothing.
    virtual void stop() = 0;

    // Frames of the current (or last) run that have been heard, at most endFrame - firstFrame.
    virtual std::int64_t framesHeard() = 0;

    // Why the current run is not being heard, while framesHeard() holds for it; Done while it
    // sounds, and when nothing plays. The reason is a sentence for the user ("The sound server
    // went away; waiting for it.").
    virtual Status sounding() { return Done{}; }

    // The program's own volume, 0 (silent) to 1 (as the disc has it), on the scale of the sound
    // server's own volume controls (PulseAudio's: the samples' amplitude is the volume cubed).
    // It stays for the runs after. An output without a volume of its own keeps 1 and ignores
    // the call.
    virtual void setVolume(double /*volume*/) {}
    virtual double volume() { return 1.0; }
};

}  // namespace vantor
