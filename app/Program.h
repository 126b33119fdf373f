#pragma once

#include <memory>
#include <string>

#include "audio/AudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/DiscSource.h"
#include "planner/window/PlannerWindow.h"
#include "player/PlayListStore.h"
#include "player/Vantor.h"
#include "player/window/VantorWindow.h"
#include "ui/widgets/QtDialogs.h"

namespace vantor {

// What differs between the program and the tools that build its windows.
struct ProgramOptions {
    // The drive or image, as CDAUDIO_DRIVE gives it (nullptr: the system's default drive).
    const char* drive = nullptr;
    // False: plays silently in real time, without opening a sound device.
    bool sound = true;
    // Where play orders are remembered; nullptr: the store file. Must outlive the program.
    PlayListStore* store = nullptr;
    // The boxes both windows show, Spanfill's input box and the viewer of its export, all three
    // given or none; nullptr: Qt's own and the desktop's. Each must outlive the program.
    MessageBoxes* boxes = nullptr;
    InputBox* input = nullptr;
    TextViewer* viewer = nullptr;
    // Where Spanfill's "Save / print" writes when the dialogs above are given.
    std::string exportPath;
};

// The whole program, wired once: the disc and the sound under the stand-in device, the command
// channel, the player's handlers and both windows. User-interface thread only; a QApplication
// must exist for as long as this does.
class Program {
public:
    explicit Program(const ProgramOptions& options);
    Program(const Program&) = delete;
    // The application's name, which boxes without a title of their own show, and its icon.
    // Once, right after the QApplication is made.
    static void NameApplication();
    Program& operator=(const Program&) = delete;

    // Main's steps: the player window is loaded (its load sequence runs), drawn, shown, and the
    // focus goes to "Play".
    void start();

    Vantor& vantor() { return vantor_; }
    VantorWindow& window() { return window_; }
    PlannerWindow& planner() { return *planner_; }

private:
    // Members are built in the order they are declared and destroyed in the reverse order, which
    // is the order teardown needs: the windows go first, while the handlers they call still
    // exist; then the handlers; then the device; then the sound output, whose audio thread and
    // read-ahead worker read the disc and the clock, so both must outlive it.
    SteadyClock clock_;
    std::unique_ptr<DiscSource> disc_;
    std::unique_ptr<AudioOutput> output_;
    StandInDevice device_;
    MciChannel channel_;
    std::unique_ptr<PlayListStore> ownStore_;
    QtDialogs ownBoxes_;
    Vantor vantor_;
    std::unique_ptr<PlannerWindow> planner_;
    VantorWindow window_;
};

}  // namespace vantor
