// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's device sequences: reopenAndReadLength, reopenAtTrack and SeekToTrack, the runs of
// commands the scan, the preparation and the entry playback send to reopen the drive or cue a
// track.
#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

// The command sequences several handlers send. Each is one step list; the replies of all but the
// last command are of no use to the callers.

std::string Vantor::reopenAndReadLength() {
    MciCommand("stop cd");
    MciCommand("open cdaudio alias cd");
    MciCommand("set cd time format tmsf");
    return MciCommand("status cd length");
}

std::string Vantor::reopenAtTrack(int track) {
    MciCommand("close cd");
    MciCommand("open cdaudio alias cd");
    MciCommand("set cd time format tmsf");
    return MciCommand(SeekToTrack(track));
}

std::string Vantor::SeekToTrack(int track) {
    return "seek cd to " + NumberText(track) + ":00";
}

}  // namespace vantor
