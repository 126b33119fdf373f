// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"
#include "player/Vantor.h"
#include "player/remote/RemoteView.h"

namespace vantor {

// The commands of a media remote, each done by the handlers of the window's own buttons and
// menus, so whatever a remote does, a user could have done with the mouse and the window shows
// it. The rules of the media player interface the commands follow (a command that cannot apply
// does nothing) are kept here; the bus only carries them. User-interface thread only.
class MediaRemote {
public:
    // Runs the handlers of one command as the window runs an event's: then it draws the form.
    using Runner = std::function<void(const std::function<void()>& handlers)>;
    // Tells whether a disc went in: empty, or why the disc was not taken.
    using Answer = std::function<void(const std::string& problem)>;
    // Opens the disc or image at a path apart from the drive and, once it reads as an audio disc,
    // puts it in the drive in place of the one there, as a swap does, then answers empty. A disc
    // that does not read is answered with its problem, and the drive keeps its disc. May answer
    // later, from the event loop.
    using DiscChanger = std::function<void(const std::string& path, Answer inserted)>;

    // `output`, when given, is the sound output whose volume the remote sets and reads.
    MediaRemote(Vantor& vantor, Runner run, DiscChanger changeDisc, AudioOutput* output = nullptr);

    RemoteView view() const;
    // Microseconds into the current track, from the drive's position; 0 without a track.
    long long positionUs();

    // Playing: nothing. Paused: the Pause menu, which reads "&Resume". Stopped: Play (the button,
    // or the menu while the button is hidden), which plays the programmed or remembered list, or
    // else the whole disc.
    void Play();
    // Playing: the Pause menu, clicked twice when it still reads "&Resume" from an earlier pause
    // (Play does not set it back). Otherwise nothing.
    void Pause();
    void PlayPause();
    // The Stop menu, unless already stopped.
    void Stop();
    // The jump a click on the next or previous entry's button makes.
    void Next();
    void Previous();
    // Both are the colour bar's seek (Vantor::SeekInTrack) to the position, in ms. Only while
    // playing. A position past the track's end acts as Next.
    void Seek(long long offsetUs);
    // Nothing unless `entry` is the current track's and the position lies within the track.
    void SetPosition(int entry, long long positionUs);
    // The disc at `path` is put in the drive if it reads; the monitor sees the change at once
    // and Play plays it. `answer` hears whether it went in (see DiscChanger).
    void openDisc(const std::string& path, Answer answer);
    // The output's volume, below 0 taken as 0 and above 1 as 1; nothing without an output. The
    // window's form and the player's state are left as they are.
    void setVolume(double volume);

    struct Changes {
        std::vector<std::string> properties;  // as ChangedProperties() names them
        bool seeked = false;                  // the colour bar has sought, by a remote or a click
    };
    // What changed since the last call (since construction, for the first).
    Changes changes();

private:
    void pressPlay();
    void seekTo(long long targetMs);

    Vantor& vantor_;
    Runner run_;
    DiscChanger changeDisc_;
    AudioOutput* output_;
    RemoteView reported_;
    int reportedSeeks_;
};

}  // namespace vantor
