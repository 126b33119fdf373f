// Main: builds the program's parts, loads the player window and runs until it closes.

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "device/DriveSelection.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "device/SteadyClock.h"
#include "planner/window/PlannerWindow.h"
#include "player/FileStore.h"
#include "player/Vantor.h"
#include "player/window/QtMessageBoxes.h"
#include "player/window/VantorWindow.h"
#include "resources/ProgramIcons.h"

namespace vantor {
namespace {

// The program's start: loads the player window (running its load sequence), shows it, puts the
// focus on "Play", and runs events until the player window closes.
int Main(QApplication& application) {
    QApplication::setApplicationName(kDefaultTitle);
    QApplication::setWindowIcon(PlayerIcon());

    // The drive: CDAUDIO_DRIVE names a CUE sheet or a device; unset means the default drive.
    SteadyClock clock;
    std::unique_ptr<DiscSource> disc = openDiscSource(std::getenv("CDAUDIO_DRIVE"));
    std::unique_ptr<AudioOutput> output = openAudioOutput(clock);
    StandInDevice device(*disc, *output, clock);
    MciChannel channel(device);

    FileStore store;  // "cd-vantor.dat" in the current folder
    QtMessageBoxes boxes;
    Vantor vantor(channel, boxes, store);
    PlannerWindow planner;
    VantorWindow window(vantor, [&planner] { planner.open(); });
    boxes.setParent(&window);

    vantor.FormLoad();
    window.draw();
    window.show();
    window.focusPlay();
    return application.exec();
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return vantor::Main(application);
}
