// Main: builds the program's parts, loads the player window and runs until it closes. Given a
// disc while another player runs, hands the disc to that one and ends.

#include <QApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>

#include "app/PlatformStart.h"
#include "app/Program.h"
#include "bus/Handoff.h"

int main(int argc, char** argv) {
    vantor::PlatformStart platform;
    QApplication application(argc, argv);
    platform.started();
    vantor::Program::NameApplication();

    vantor::ProgramOptions options;
    // CDAUDIO_DRIVE names a CUE sheet or a drive; unset means the system's default drive.
    options.drive = std::getenv("CDAUDIO_DRIVE");
    if (argc > 1) {
        const QString uri = vantor::DiscUri(QString::fromLocal8Bit(argv[1]));
        QString problem;
        switch (vantor::HandToRunningPlayer(QDBusConnection::sessionBus(), uri, problem)) {
            case vantor::Handoff::Handed:
                return 0;
            case vantor::Handoff::Refused:
                std::fprintf(stderr, "cd-vantor: the running player did not take %s: %s\n",
                             uri.toLocal8Bit().constData(), problem.toLocal8Bit().constData());
                return 1;
            case vantor::Handoff::NoneRunning:
                options.drive = argv[1];
                break;
        }
    }
    vantor::Program program(options);
    program.start();
    return QApplication::exec();
}
