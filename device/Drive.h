#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "audio/AudioOutput.h"
#include "device/DeviceError.h"
#include "disc/DiscSource.h"

namespace vantor {

// The CD drive as hardware: a position (a frame counted from the start of track 1) and whether it
// is playing. It belongs to no alias, so closing and reopening the device changes neither.
//  - While playing, the position is the frame the run started at plus the frames the output has
//    heard; when the run reaches the end of the disc the drive stops there, at the end frame.
//  - Every call looks at the disc now in the drive (DiscSource::layout(), which is cheap). When the
//    source reports a different disc (its generation() moved), the drive silences the output,
//    stops and goes to frame 0, as a drive does when its tray opens: nothing of the old disc's
//    position or run carries over to the new one. A disc whose reads fail is, to the source, a
//    disc that has gone, so a run that goes silent stops the drive the same way.
//  - Every call answers from what the drive knows (the layout the source last read, the
//    position, the frames heard) and returns at once, however slow the disc: nothing here
//    waits for a read.
// User-interface thread only.
class Drive {
public:
    enum class Mode { Stopped, Playing, Paused };

    // The output shares `disc` with its reading threads.
    Drive(std::shared_ptr<DiscSource> disc, AudioOutput& output);

    // The disc now in the drive, or NoDisc.
    DeviceResult<DiscLayout> disc();
    // The current frame, or NoDisc.
    DeviceResult<std::int64_t> position();
    Mode mode();

    // Stops any playback and moves to `frame`; PastEnd (changing nothing) past the disc's end.
    std::optional<DeviceError> seek(std::int64_t frame);
    // Plays from the position to the end of the disc and returns at once; playing on is a no-op.
    std::optional<DeviceError> play();
    // Both silence the output and keep the position; they differ only in the mode they leave.
    void pause();
    void stop();

private:
    // Reads the disc's layout, handling a change of disc; then settles a run that has ended.
    const std::optional<DiscLayout>& refresh();
    std::int64_t heardPosition();
    void halt(Mode mode);

    std::shared_ptr<DiscSource> source_;
    AudioOutput& output_;
    std::optional<DiscLayout> layout_;
    std::uint64_t generation_;
    Mode mode_ = Mode::Stopped;
    std::int64_t position_ = 0;  // when not playing
    std::int64_t runStart_ = 0;  // when playing
    std::int64_t runEnd_ = 0;
};

}  // namespace vantor
