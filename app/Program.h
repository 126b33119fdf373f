// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "app/OnlineTitles.h"
#include "app/PostedBoxes.h"
#include "app/SourceTitles.h"
#include "app/WindowIconAhead.h"
#include "audio/AudioOutput.h"
#include "audio/DeferredAudioOutput.h"
#include "audio/SteadyClock.h"
#include "bus/LogindInhibitor.h"
#include "bus/MprisService.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/DeviceWatch.h"
#include "disc/DriveList.h"
#include "disc/SwappableDisc.h"
#include "planner/window/PlannerWindow.h"
#include "player/DiscMemory.h"
#include "player/PlayListStore.h"
#include "player/TracksToPlan.h"
#include "player/Vantor.h"
#include "player/remote/DiscChoice.h"
#include "player/remote/MediaRemote.h"
#include "player/remote/SleepGuard.h"
#include "player/window/VantorWindow.h"
#include "settings/Settings.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/QtFileDialog.h"
#include "ui/widgets/QtReleaseChooser.h"

namespace vantor {

// What differs between the program and the tools that build its windows.
struct ProgramOptions {
    // The drive or image, as the command line or CDAUDIO_DRIVE names it (nullptr: the system's
    // default drive).
    const char* drive = nullptr;
    // False: plays silently in real time, without opening a sound device.
    bool sound = true;
    // Opens the sound output in place of the above (for tests). Called once: after the window has
    // first been drawn, or at the first play if that comes sooner.
    std::function<std::unique_ptr<AudioOutput>()> openOutput;
    // Where play orders are remembered; nullptr: the store file in the user's data folder
    // (StoreFolder), which takes over a store left in the current folder. Must outlive the
    // program.
    PlayListStore* store = nullptr;
    // The boxes both windows show, Spanfill's input box and the viewer of its export, all three
    // given or none; nullptr: Qt's own and the desktop's. Each must outlive the program.
    MessageBoxes* boxes = nullptr;
    InputBox* input = nullptr;
    TextViewer* viewer = nullptr;
    // Where Spanfill's "Save / print" writes when the dialogs above are given.
    std::string exportPath;
    // True: the player is offered on the session bus as a media player (media keys, playerctl,
    // a second start's hand-off), and holds logind's sleep inhibitor while playing. Without
    // either bus it plays on and says so once on the standard error stream.
    bool bus = true;
    // The program's settings; nullptr: the settings file (Settings::DefaultPath()), read once
    // here. Where the recent images and the chosen drive are kept; nullptr: those settings. The
    // dialog that opens an image; nullptr: Qt's. Each must outlive the program.
    Settings* settings = nullptr;
    DiscMemory* discs = nullptr;
    FileDialog* files = nullptr;
    // False: no title is looked up online and no network connection is opened, whatever the
    // settings file says (the tests, the tools, the benchmarks). The settings are read all the
    // same, from $XDG_CONFIG_HOME.
    bool lookups = true;
    // The list of releases "&Titles..." offers; nullptr: Qt's. Must outlive the program.
    ReleaseChooser* releaseChooser = nullptr;
};

// Options for a program that plays silently, on `store` and on `dialogs` for its boxes, its input
// box and its viewer (the screenshot tool and the tests): `dialogs` is one object that is all
// three. Nothing is looked up online. The buses stay as ProgramOptions has them.
template <typename Dialogs>
ProgramOptions SilentOptions(const char* drive, PlayListStore& store, Dialogs& dialogs) {
    ProgramOptions options;
    options.drive = drive;
    options.sound = false;
    options.store = &store;
    options.boxes = &dialogs;
    options.input = &dialogs;
    options.viewer = &dialogs;
    options.lookups = false;
    return options;
}

// The whole program, wired once: the disc and the sound under the stand-in device, the command
// channel, the player's handlers and both windows. User-interface thread only; a QApplication
// must exist for as long as this does.
class Program {
public:
    explicit Program(const ProgramOptions& options);
    // Takes the disc choice from the window before it goes.
    ~Program();
    Program(const Program&) = delete;
    // The application's name, which boxes without a title of their own show, its version, its
    // desktop entry and icon, and the name the sound system shows for it. Once, right after the
    // QApplication is made and before a Program is.
    static void NameApplication();
    Program& operator=(const Program&) = delete;

    // Main's steps: the player window is loaded (its load sequence runs), drawn, shown, and the
    // focus goes to "Play". What only playing needs (the sound output, the sleep inhibitor on the
    // system bus) is opened once the window has been drawn on the screen, so it never delays the
    // first frame; a play before that opens it at once. The store's box about a lost save comes
    // then too, from the event loop.
    void start();

    Vantor& vantor() { return vantor_; }
    VantorWindow& window() { return window_; }
    PlannerWindow& planner() { return *planner_; }
    MediaRemote& remote() { return remote_; }
    DiscChoice& discChoice() { return *choice_; }
    // The settings file, read once at the start.
    Settings& settings() { return settings_; }
    // The name the player took on the session bus; empty without one.
    QString busName() const { return mpris_ ? mpris_->name() : QString(); }

private:
    // The disc at `path` is opened apart and looked at, off the window's thread; once it reads
    // as an audio disc it goes into the drive in place of the one there (the drive stops as its
    // tray opens, so the output reads the old disc no more, and the new one is there when it
    // looks again) and `inserted` hears empty. One that does not read, or does not answer within
    // a few seconds, is dropped and `inserted` hears why; the drive's disc plays on.
    void changeDisc(const std::string& path, const MediaRemote::Answer& inserted);
    // The disc at `path` goes into the drive at once, whether or not it reads, as a disc the
    // user chose from the window (an unreadable one shows as no disc, saying why).
    void swapDisc(const std::string& path);
    // After every event of the player window: the drive's turn ends (its next call looks at the
    // disc again), the bus hears what changed, and the sleep inhibitor follows whether the player
    // plays.
    void afterEvent();
    // Opens the sound output and the sleep inhibitor unless they are open.
    void openForPlaying();
    // Posts the re-read of the disc's titles, which have changed since the player read them.
    void titlesChanged();

    // Members are built in the order they are declared and destroyed in the reverse order, which
    // is the order teardown needs: the windows go first, while the handlers they call still
    // exist; then the handlers; then the device; then the sound output, whose audio thread and
    // read-ahead worker read the disc and the clock, so both must outlive it. The bus and the
    // sleep guard go before the window whose handlers they run.
    WindowIconAhead iconAhead_;  // first: drawn while all that follows is built
    SteadyClock clock_;
    std::unique_ptr<Settings> ownSettings_;
    Settings& settings_;        // the one settings object, ownSettings_ or the options'
    std::string startingDisc_;  // the drive or image put in at start
    // Shared with the sound output's reading threads, which may outlive a run.
    std::shared_ptr<SwappableDisc> disc_;
    OnlineTitles online_;  // the titles looked up by disc ID
    SourceTitles titles_;
    DeferredAudioOutput output_;
    StandInDevice device_;
    MciChannel channel_;
    QtDialogs ownBoxes_;
    // The store's box about a lost save, shown once the window is up (the start's own save may
    // be the lost one) and never while a save waits for it.
    PostedBoxes storeBoxes_;
    QtReleaseChooser ownChooser_;
    std::unique_ptr<PlayListStore> ownStore_;
    Vantor vantor_;
    TracksToPlan tracksToPlan_;  // Spanfill's look at the player's disc
    std::unique_ptr<PlannerWindow> planner_;
    VantorWindow window_;
    MediaRemote remote_;
    std::unique_ptr<LogindInhibitor> inhibitor_;
    std::unique_ptr<SleepGuard> sleepGuard_;
    std::unique_ptr<MprisService> mpris_;
    bool bus_;
    // Choosing the disc; gone first, giving a quieted drive its speed back.
    std::unique_ptr<DiscMemory> ownDiscMemory_;
    QtFileDialog ownFiles_;
    InotifyDeviceWatch deviceWatch_;
    DriveListing driveListing_;
    std::unique_ptr<DiscChoice> choice_;
};

}  // namespace vantor
