// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "disc/DiscText.h"
#include "disc/DiscToc.h"

namespace vantor {

inline constexpr int kFramesPerSecond = 75;
inline constexpr std::size_t kBytesPerFrame = 2352;  // 588 stereo 16-bit little-endian samples

// The audio part of a disc. Frame 0 is the start of track 1; positions are counted from there.
struct DiscLayout {
    // Start frame of each audio track, in order; trackStarts[0] is track 1 and is 0.
    std::vector<std::int64_t> trackStarts;
    // First frame after the last audio track (the audio length in frames).
    std::int64_t endFrame = 0;
    // The number each audio track has on the disc itself, in the same order as trackStarts:
    // data tracks take no place in the audio disc, so these can differ from the audio tracks'
    // 1, 2, 3, ... Empty when they are 1, 2, 3, ...
    std::vector<int> discTrackNumbers;

    int trackCount() const { return static_cast<int>(trackStarts.size()); }
    bool operator==(const DiscLayout&) const = default;
};

// What moveTray() did.
enum class TrayMove { Opened, Closed };

// Where the drive's disc comes from: memory (tests), a CUE sheet image, or a real drive.
class DiscSource {
public:
    virtual ~DiscSource() = default;

    // The disc now in the drive, or nullopt when no audio disc can be read (no drive, no disc, an
    // unreadable image, no audio tracks). The drive calls it at every command that looks at the
    // disc (in the program, at the first of each event), so it must be cheap and never wait for a
    // read() in progress, however long that takes: a quick change check, re-reading the table of
    // contents only when the disc changed. Called on the user-interface thread.
    virtual std::optional<DiscLayout> layout() = 0;

    // True only when a look now would surely answer as the last one did, because nothing the disc
    // is made of has changed since: so a caller for whom a look is dear (OffThreadDisc, whose
    // looks are a round trip to its thread) may keep the last answer. Never waits. Called between
    // looks, never at the same time as one. False where a source cannot tell at once.
    virtual bool unchangedSinceLook() { return false; }

    // Why there is no disc, for the user ("no such file: /music/a.bin", "the drive is empty"):
    // one line of printable text, empty while layout() gives a disc. User-interface thread.
    virtual std::string problem() const = 0;

    // What the user should know of the disc beside its problem, one line of printable text each:
    // a guess made for a file an image names ("\"CDDA.BIN\" read as \"cdda.bin\""). Empty when
    // there is nothing to tell. User-interface thread.
    virtual std::vector<std::string> notes() const { return {}; }

    // The titles and performers of the disc layout() last gave (a sheet's, a sound file's tags,
    // CD-Text), keyed by the tracks' numbers on the disc; empty without a disc or any text.
    // User-interface thread.
    virtual DiscText text() const { return {}; }

    // The table of contents of the disc layout() last gave, data tracks included, as the disc
    // would hold it; nullopt without a disc or where a source cannot tell. User-interface thread.
    virtual std::optional<DiscToc> toc() const { return std::nullopt; }

    // Grows each time the disc changes (inserted, removed, replaced, or gone because its reads
    // failed): found by layout(), or at once where the change is made by the program itself
    // (SwappableDisc::replace()). Any thread.
    virtual std::uint64_t generation() const = 0;

    // Copies the samples of frames [firstFrame, firstFrame + frameCount) into `out`
    // (frameCount * kBytesPerFrame bytes, little-endian). Frames outside the disc read as silence.
    // Once `stop` is requested the read ends early (a drive's between sectors): the frames not read
    // are left as silence and the call returns true, since nothing is wrong with the disc.
    // Returns false when not all of it could be read; what could not be read is silence. A disc
    // that cannot be read has gone, to the drive: the next layout() tells, with nullopt and
    // generation() moved, as for a disc taken out (a later layout() may find the disc again, as
    // another insertion). A file that has just changed under an image may read short too; the
    // next layout() then says what disc the image now is.
    // May be called from an audio or worker thread, never at the same time as another read() of
    // the same source; it may run while layout() and problem() are called.
    virtual bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                      std::stop_token stop = {}) = 0;

    // A drive's tray: opened (the disc ejected), or closed when it is open. Stop reading first:
    // the drive is left to the tray. The disc then goes as a disc taken out does. Why not when
    // the drive refuses; nothing changes then. An image has no tray. User-interface thread.
    virtual Outcome<TrayMove> moveTray() {
        return Problem{Failure::Unsupported, "a disc image has no tray"};
    }

    // Asks a drive to read at `speed` (CD speed units, kFullSpeed of CdioDrive.h: its fastest)
    // from now on, disc changes included; a drive that refuses stays at its own speed, and an
    // image has none. Never waits. User-interface thread.
    virtual void setSpeed(int /*speed*/) {}
};

}  // namespace vantor
