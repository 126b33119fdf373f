// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's monitor: Timer1Tick, every 500 ms. It notices a disc change and rebuilds the window;
// while a list plays it moves the grey cover, shows the elapsed time and goes on to the next entry.
#include <optional>
#include <string>

#include "player/Vantor.h"
#include "player/state/PlaybackTiming.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

// The `count` characters of `text` from its `start`-th (1-based); shorter or empty past the end.
std::string Middle(const std::string& text, std::size_t start, std::size_t count) {
    if (start > text.size())
        return {};
    return text.substr(start - 1, count);
}

}  // namespace

// Runs on the user-interface thread between the window's other events; a tick that rescans runs
// to its end before the next event.
bool Vantor::Timer1Tick() {
    const bool discChanged = MciCommand("status cd length") != state_.DiscId;
    if (discChanged) {
        state_.PlayState = kNotPlaying;
        ScanDisc();
        PreparePlayList();
    }
    if (state_.PlayState != kPlaying || state_.HoldFlag == kHeld)
        return discChanged;

    const std::string posTmsf = MciCommand("status cd position");
    inMilliseconds([&] {
        form_.Label5.caption = MciCommand("status cd position");
        // From here a step that fails is skipped and the next one runs.
        const auto p = StrictNumber(form_.Label5.caption);
        const auto a = form_.Label12.number();
        const auto b = form_.Label4.number();
        if (p && a && b && *b != *a)
            form_.Label11.set(NumberText((*p - *a) / (*b - *a)));
        // Label11 as it now stands: a skipped step above leaves the cover where the last tick
        // put it.
        if (const auto fraction = form_.Label11.number())
            form_.Picture2Left = VantorForm::Picture1Width * *fraction;
    });

    // From here a step that fails ends the tick.
    const auto trackEnd = form_.Label4.number();
    if (!trackEnd)
        return true;
    if (LenientNumber(form_.Label5.caption) + kEarlyMoveMs > *trackEnd) {
        if (state_.CurrentEntry < state_.EntryCount) {
            MciCommand("stop cd");
            ++state_.CurrentEntry;
            PlayEntry();
            return true;
        }
        // The last entry: PlayState stays kPlaying, so every later tick comes here and repeats
        // this.
        endOfList();
        return true;
    }
    // posTmsf is tt:mm:ss:ff: the minutes within the track without their leading zero, then ":ss".
    const auto minutes = StrictNumber(Middle(posTmsf, 4, 2));
    if (!minutes)
        return true;
    form_.Label9.caption = NumberText(*minutes) + Middle(posTmsf, 6, 3);
    return true;
}

}  // namespace vantor
