// SPDX-License-Identifier: GPL-3.0-or-later
// Vantor's transport and seeking: Play (Command4Click, cdplyClick), cdpauseClick, cdstopClick and
// the colour bar's Picture1MouseDown and Picture2MouseDown, which seek in the track by SeekInTrack.
#include <cmath>

#include "player/Vantor.h"
#include "ui/NumberReading.h"

namespace vantor {

// Plays the list from its first entry the disc has. A list naming none of the disc's tracks has
// ended before it starts: nothing sounds.
void Vantor::play() {
    form_.Label10.visible = true;
    form_.Label1.visible = true;
    const int first = PreparePlayList();
    form_.Command4.visible = false;
    if (first > 0)
        MciCommand("play cd");
    form_.Command2.caption = "Forward";
    form_.Command3.caption = "Rewind";
    state_.CurrentEntry = first > 0 ? first : 1;
    state_.PlayState = kPlaying;
    state_.HoldFlag = kNotHeld;
    if (first == 0)
        endOfListHere();
}

void Vantor::Command4Click() {
    play();
}

void Vantor::cdplyClick() {
    play();
}

void Vantor::cdpauseClick() {
    if (form_.cdpauseCaption == "&Pause") {
        state_.HoldFlag = kHeld;
        MciCommand("pause cd");
        form_.cdpauseCaption = "&Resume";
    } else {
        state_.HoldFlag = kNotHeld;
        MciCommand("play cd");
        form_.cdpauseCaption = "&Pause";
    }
}

// Leaves PlayState and the Pause caption as they are: the Resume branch of cdpause or Play starts
// the disc again.
void Vantor::cdstopClick() {
    state_.HoldFlag = kHeld;
    MciCommand("stop cd");
}

// Before playback has started ("<" still shown), a click on the colour bar starts it.
void Vantor::Picture1MouseDown(double xTwips) {
    if (form_.Command3.caption == "<") {
        play();
    } else {
        seekByBar(xTwips);
    }
}

// The grey cover lies over the colour bar: a click on it seeks to the same point of the bar.
void Vantor::Picture2MouseDown(double xTwips) {
    seekByBar(xTwips + form_.Picture2Left);
}

// The point of the current track under x (twips in Picture1's coordinates), the bar spanning the
// track window Label12..Label4. Without that window (no disc, an end never recorded) there is
// nowhere to go.
void Vantor::seekByBar(double xTwips) {
    const auto start = form_.Label12.number();
    const auto end = form_.Label4.number();
    if (!start || !end)
        return;
    SeekInTrack(std::floor(xTwips / VantorForm::Picture1Width * (*end - *start)));
}

// While paused or stopped the seek plays from the point, so it resumes as the Pause menu's Resume
// does first: the hold ends, the menu reads "&Pause" again and the monitor follows the sound.
void Vantor::SeekInTrack(double ms) {
    const auto start = form_.Label12.number();
    if (!start)
        return;
    if (state_.HoldFlag == kHeld) {
        state_.HoldFlag = kNotHeld;
        form_.cdpauseCaption = "&Pause";
    }
    const double target = ms + *start;
    inMilliseconds([&] {
        MciCommand("stop cd");
        MciCommand("seek cd to " + NumberText(target));
        MciCommand("play cd");
    });
    ++seeks_;
}

std::string Vantor::positionReply() {
    std::string position;
    inMilliseconds([&] { position = MciCommand("status cd position"); });
    return position;
}

}  // namespace vantor
