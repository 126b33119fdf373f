// Main: builds the program's parts, loads the player window and runs until it closes.

#include <QApplication>
#include <cstdlib>

#include "app/Program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vantor::Program::NameApplication();

    vantor::ProgramOptions options;
    // CDAUDIO_DRIVE names a CUE sheet or a drive; unset means the system's default drive.
    options.drive = std::getenv("CDAUDIO_DRIVE");
    vantor::Program program(options);
    program.start();
    return QApplication::exec();
}
