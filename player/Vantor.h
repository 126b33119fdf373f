// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

#include "device/CommandChannel.h"
#include "player/DiscTitles.h"
#include "player/PlayListStore.h"
#include "player/TitleChoice.h"
#include "player/VantorForm.h"
#include "player/state/PlayerState.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// The behaviour of the player window: one method per event of the window, working on the plain
// state of the form's controls and the player's state. The Qt window calls these and then draws
// form(). Everything runs on the user-interface thread, one handler at a time.
//
// The methods are defined in one file per feature, player/Vantor<feature>.cpp: StartAndEnd,
// DiscScan, PlayListEditing, Preparation, EntryPlayback, Monitor, Transport, Help, and the
// DeviceSequences several of them send; each reads like the steps it implements.
class Vantor {
public:
    // `titles` tells what the disc in the drive calls its tracks; the window shows numbers alone
    // without it.
    Vantor(CommandChannel& channel, MessageBoxes& boxes, PlayListStore& store,
           TitleReader& titles = NoTitleReader())
        : channel_(channel), boxes_(boxes), store_(store), titles_(titles) {}

    // Form events.
    void FormLoad();
    // Stops the disc. Ending the program (closing every window) is the caller's part.
    void FormUnload();

    // Control events.
    void Command1Click(int index);  // track buttons 1..52
    void Command2Click();           // "Clear" / "Forward"
    void Command3Click();           // "<" / "Rewind"
    void Command4Click();           // "Play"
    // The colour bar: while "<" still shows, a mouse-down on Picture1 is Play; otherwise each
    // seeks by SeekInTrack to the point of the track under x.
    void Picture1MouseDown(double xTwips);  // x in Picture1's coordinates
    void Picture2MouseDown(double xTwips);  // x in Picture2's own coordinates
    // False when the tick only looked at the drive (the same disc, no list playing or a held
    // one): the form and the state are then as they were, and there is nothing to draw.
    bool Timer1Tick();

    // Menu events.
    void cdplyClick();
    void cdpauseClick();
    void cdstopClick();
    void resjustClick(int index);  // kPlayOnly or kRememberList, the Reset item's index
    void helpClick();
    void anocClick();
    void abtClick();

    // Titles looked up online (player/VantorTitles.cpp). The user's part in them, the Trax menu's
    // "&Titles..." (titlesClick: the releases that match the disc, in `chooser`) and "&Look up
    // titles online" (lookupClick, a check mark), goes to `choice`; without it both do nothing.
    void offerTitleChoice(TitleChoice& choice, ReleaseChooser& chooser);
    void titlesClick();
    void lookupClick();
    // The disc's titles have changed since the scan (looked up, or another release chosen): they
    // are read again, and the names, tooltips and remotes follow them. The captions, the play list
    // and the player's state stay as they are.
    void titlesChanged();

    // The colour bar's seek, not its Play: the drive plays on from `ms` after the start of the
    // current track (Label12), the one label it reads; without a number there it does nothing.
    // The list and the entry stay; past the track's end the monitor moves on at its next tick.
    // Counted in seeks().
    void SeekInTrack(double ms);

    // For remote controls, which must show what the window shows: the drive's position in ms as
    // "status cd position" answers it, asked between events (the format is tmsf again after), and
    // how many seeks the colour bar has made.
    std::string positionReply();
    int seeks() const { return seeks_; }
    // How many tracks the last scan found on the disc (0: no disc), whatever the play order.
    int tracksFound() const { return tracksFound_; }

    // Where the player says, in one line, what it leaves out without telling the window (a
    // remembered line that is no play list); the standard error stream unless set. `log` must
    // outlive the player.
    void logTo(std::ostream& log) { log_ = &log; }

    const VantorForm& form() const { return form_; }
    VantorForm& form() { return form_; }
    const PlayerState& state() const { return state_; }
    PlayerState& state() { return state_; }

private:
    std::string MciCommand(std::string_view command) { return channel_.send(command); }

    // Command sequences (player/VantorDeviceSequences.cpp).
    // "stop cd", "open cdaudio alias cd", "set cd time format tmsf", then the disc's length,
    // which is returned: the disc's identity.
    std::string reopenAndReadLength();
    // "close cd", "open cdaudio alias cd", "set cd time format tmsf", then a seek to the start
    // of `track`, whose reply is returned: empty when the device took it.
    std::string reopenAtTrack(int track);
    // Whether a seek's reply says the disc in the drive lacks the track sought: the device
    // refused it while the last scan found a disc. Without a disc every seek is refused, and
    // nothing is skipped for it.
    bool discLacks(const std::string& seekReply) const {
        return !seekReply.empty() && tracksFound_ > 0;
    }
    // Length of `track` in ms as the list's times count it: 0 for a track the disc lacks or the
    // tables have no slot for.
    long long entryLength(int track) const;
    // The command that seeks to the start of `track` (tmsf in force).
    static std::string SeekToTrack(int track);
    // Sends "set cd time format ms", runs `steps`, then "set cd time format tmsf", so that tmsf
    // is in force again between events. For steps that cannot end the handler early.
    template <typename Steps>
    void inMilliseconds(Steps steps) {
        MciCommand("set cd time format ms");
        steps();
        MciCommand("set cd time format tmsf");
    }

    void ScanDisc();
    // Returns the entry cued: the first the disc has, or 0 when a disc lacks every track of the
    // list (nothing is cued then).
    int PreparePlayList();
    // The steps of PreparePlayList (player/VantorPreparation.cpp).
    void useProgrammedList();
    void useDiscOrder(const std::string& lengthReply);
    void saveList();
    // The remembered line for `key`, or empty when there is none or it is no play list.
    std::string rememberedList(const std::string& key);
    int cueFirstEntry();
    void PlayEntry();
    // The list has ended: the disc stops and the display is cleared (the monitor's last-entry
    // step).
    void endOfList();
    // endOfList before the track's end, where the monitor has not looked: the track window is
    // closed at the drive's position, so the monitor's later ticks find the list ended too.
    void endOfListHere();
    void play();
    // The colour bar's arithmetic: x in Picture1's twips to ms into the track, then SeekInTrack.
    void seekByBar(double xTwips);

    CommandChannel& channel_;
    MessageBoxes& boxes_;
    PlayListStore& store_;
    TitleReader& titles_;
    TitleChoice* titleChoice_ = nullptr;
    ReleaseChooser* releaseChooser_ = nullptr;
    PlayerState state_;
    VantorForm form_;
    int seeks_ = 0;
    int tracksFound_ = 0;
    std::ostream* log_ = &std::cerr;
    // The key of the last remembered line said to be no play list, so it is said once.
    std::string unreadableSaid_;
};

}  // namespace vantor
