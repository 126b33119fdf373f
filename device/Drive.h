// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioOutput.h"
#include "device/DeviceError.h"
#include "disc/DiscSource.h"

namespace vantor {

// The CD drive as hardware: a position (a frame counted from the start of track 1) and whether it
// is playing. It belongs to no alias, so closing and reopening the device changes neither.
//  - While playing, the position is the frame the run started at plus the frames the output has
//    heard; when the run reaches the end of the disc the drive stops there, at the end frame.
//  - Every call looks at the disc now in the drive (DiscSource::layout(), which is cheap). When the
//    source reports a different disc (its generation() moved: inserted, removed, replaced, or a
//    disc whose reads failed), the drive silences the output, stops and goes to frame 0, as a
//    drive does when its tray opens: nothing of the old disc's position or run carries over.
//  - The change is then held until the window has answered it. The window knows a disc by the
//    reply to "status length" and answers a reply it did not expect by stopping the drive at once
//    and reading the disc again (its rescan), so:
//      - while held, every call that needs the disc (length(), disc(), position(), seek(),
//        play()) answers NoDisc, problem() saying "the disc was changed" with the number of that
//        answer, so that no two answers are alike and none equals one the window had before;
//      - the change stops being held at a stop() that comes right after a length() so answered,
//        with no other call between but mode() and problem(), and that finds no further
//        change: from then on the drive shows the disc now in it.
//    Whichever command sees the change first, the window's next look at the length therefore
//    differs from what it knows, and a rescan that itself reads a held change is told again at
//    its next look; a stop with no such answer just before it (the user's, or one before a
//    seek) leaves the change held.
//  - Once told lookOncePerTurn(), the drive looks at the disc only at the first call after each
//    nextTurn() (and at its first call of all); the other calls answer from that look. The
//    window ends a turn after each event it handles, so a tick or a scan, however many commands
//    it sends, looks at the disc once, and a change is seen at the first call of the next event.
//  - Every call answers from what the drive knows (the layout the source last read, the
//    position, the frames heard) and returns at once, however slow the disc: nothing here
//    waits for a read.
// User-interface thread only.
class Drive {
public:
    enum class Mode { Stopped, Playing, Paused };

    // The output shares `disc` with its reading threads.
    Drive(std::shared_ptr<DiscSource> disc, AudioOutput& output);

    // The disc's audio length in frames ("status length"), or NoDisc.
    DeviceResult<std::int64_t> length();
    // The disc now in the drive, or NoDisc.
    DeviceResult<DiscLayout> disc();
    // The current frame, or NoDisc.
    DeviceResult<std::int64_t> position();
    Mode mode();
    // Why the last call answered NoDisc: the held change, or the disc source's problem().
    std::string problem() const;

    // Stops any playback and moves to `frame`; PastEnd (changing nothing) past the disc's end.
    std::optional<DeviceError> seek(std::int64_t frame);
    // Plays from the position to the end of the disc and returns at once; playing on is a no-op.
    std::optional<DeviceError> play();
    // Both silence the output and keep the position; they differ only in the mode they leave.
    void pause();
    void stop();

    // From now on the disc is looked at once per turn (see above).
    void lookOncePerTurn() { oncePerTurn_ = true; }
    // Ends a turn: the next call looks at the disc again.
    void nextTurn() { looked_ = false; }

private:
    // Reads the disc's layout unless this turn has (readDisc()); then settles a run that has ended.
    void look();
    // Reads the disc's layout, handling a change of disc.
    void readDisc();
    // look() for a call that needs the disc: nullptr when there is none or a change is held
    // (each such answer counted).
    const DiscLayout* discNeeded();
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

    bool held_ = false;  // a change the window has not answered
    // The generation a length() just told as a change, while no other call but mode() and
    // problem() came since.
    std::optional<std::uint64_t> toldGeneration_;
    std::uint64_t heldAnswers_ = 0;  // NoDisc answers given for held changes, ever

    bool oncePerTurn_ = false;
    bool looked_ = false;  // in this turn
};

}  // namespace vantor
