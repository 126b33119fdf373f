// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioOutput.h"
#include "device/DeviceCommand.h"
#include "device/DeviceError.h"
#include "device/Drive.h"
#include "device/MciPair.h"
#include "disc/DiscSource.h"

namespace vantor {

// Our stand-in for the platform's cdaudio device, answering the command-string pair.
//
// Vocabulary (words separated by any number of spaces or tabs; keywords and aliases compared
// without regard to case):
//   open cdaudio alias A        status A length             play A
//   close A                     status A position           pause A
//   set A time format ms|tmsf   seek A to TARGET            stop A
// ("milliseconds" is accepted for "ms".) Successful commands answer nothing except "status".
//
// Aliases
//  - "open cdaudio alias A" opens the drive under A; it succeeds with or without a disc. Opening
//    an alias that is open fails and changes nothing. "close A" frees A.
//  - Any other command naming an alias that is not open fails.
//  - The drive is hardware: its position and whether it plays outlive the alias; closing and
//    reopening neither stops it nor moves it.
// Time formats
//  - Each open alias has its own format, tmsf after open; "set A time format" changes it.
// Positions
//  - A disc is a run of audio tracks in frames (75 per second, 2352 bytes each); frame 0 is the
//    start of track 1. Millisecond values count from frame 0 and are rounded down, both ways.
//  - "status A length": ms: the end of the last track; tmsf: the audio length as "mm:ss:ff".
//  - "status A position": ms: the current position; tmsf: "tt:mm:ss:ff", the track holding the
//    position and the time since that track's start. At the end of the disc that is the last
//    track and its full length. All fields have at least two digits.
// Seek
//  - tmsf TARGET is track[:min[:sec[:frame]]] (absent fields 0, seconds 0-59, frames 0-74), the
//    time counted from the start of that track (it may run on into later tracks); ms TARGET is a
//    decimal number of milliseconds.
//  - A seek stops playback and moves the position. A track that is not on the disc, a position
//    past the end of the disc, or a malformed TARGET fails and changes nothing (a playing drive
//    goes on playing). Seeking to exactly the end is allowed.
// Play, pause, stop
//  - "play A" plays from the position to the end of the disc and answers at once; at the end the
//    drive stops there, the position being the end. Play while playing changes nothing; play at
//    the end answers nothing and stays stopped.
//  - "pause A" stops the sound and keeps the position; a later "play A" continues from it.
//  - "stop A" stops; the position stays where it stopped. Neither needs a disc.
// Time
//  - While playing, the position is the run's first frame plus the frames the audio output has
//    heard: the output paces the drive, and nothing here reads the time.
// Disc change (the rule is the Drive's)
//  - Every "status", "seek", "play", "pause" and "stop" asks the disc source for the disc now in
//    the drive (a cheap check). On a change the drive stops and goes to frame 0, and "status",
//    "seek" and "play" then fail as with no disc, saying "the disc was changed", each text
//    numbered so that no two are alike, until a "stop A" that comes right after a
//    "status A length" that failed so, with nothing between but "open", "close" and "set" (the
//    window's rescan: it stops the drive at once when the length is not the one it knows). Any
//    other stop leaves the change as it is; so does a stop that itself finds a further change.
// Errors
//  - Typed (DeviceError) inside; the status returned is the error's number (non-zero, within a
//    signed 16-bit number), and getErrorString() gives its text, all texts being written in one
//    place (DeviceErrorText). Texts are never empty and hold no commas or double quotes.
//  - When no audio disc can be read (no drive, no disc, an unreadable image, no audio tracks, a
//    change not yet answered) "status", "seek" and "play" fail with a text beginning with "T" that
//    goes on to say why (Drive::problem(), made printable); no other error text begins with "T"
//    or "M".
//  - An unknown command fails with its own text; so do a missing word, an extra or wrong word,
//    a device type other than cdaudio and a time format other than ms or tmsf.
// Replies and descriptions are cut to fit the caller's buffer, always NUL-terminated (nothing is
// written when the length is 0).
// User-interface thread only.
class StandInDevice : public MciPair {
public:
    // `output` must outlive the device; the disc is shared with the output's reading threads.
    StandInDevice(std::shared_ptr<DiscSource> disc, AudioOutput& output);

    std::uint32_t sendString(const char* command, char* buffer, unsigned length) override;
    bool getErrorString(std::uint32_t status, char* buffer, unsigned length) override;

    // The reply, or the reason for refusing; what sendString() answers, before it becomes text.
    DeviceResult<std::string> perform(std::string_view text);

    Drive& drive() { return drive_; }

private:
    DeviceResult<std::string> status(const DeviceCommand& command, TimeFormat format);
    DeviceResult<std::string> seek(const DeviceCommand& command, TimeFormat format);

    Drive drive_;
    std::map<std::string, TimeFormat> aliases_;
};

}  // namespace vantor
