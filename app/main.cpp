// Main: reads the command line, builds the program's parts, loads the player window and runs
// until it closes. Given a disc while another player runs, hands the disc to that one and ends.

#include <QApplication>
#include <QDBusConnection>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/HeapTrim.h"
#include "app/PlatformStart.h"
#include "app/Program.h"
#include "bus/Handoff.h"
#include "ui/widgets/FormFont.h"
#include "ui/widgets/LazyIconStyle.h"

int main(int argc, char** argv) {
    // Judged before QApplication is made, so --help, --version and a bad argument need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const vantor::CommandLine line = vantor::ParseCommandLine(arguments);
    switch (line.action) {
        case vantor::CommandLine::Action::ShowHelp:
            std::cout << vantor::HelpText();
            return EXIT_SUCCESS;
        case vantor::CommandLine::Action::ShowVersion:
            std::cout << vantor::VersionText();
            return EXIT_SUCCESS;
        case vantor::CommandLine::Action::Refuse:
            std::cerr << "cd-vantor: " << line.error << "\n"
                      << "Try 'cd-vantor --help' for more information.\n";
            return vantor::kBadCommandLine;
        case vantor::CommandLine::Action::Run:
            break;
    }

    std::jthread fontConfiguration(vantor::ReadFontConfiguration);
    vantor::PlatformStart platform;
    QApplication application(argc, argv);
    platform.started();
    fontConfiguration.join();
    // Made after the application, so it ends before the application does.
    std::jthread fontFace(vantor::MeasureTextIn, vantor::FormFont());

    vantor::ProgramOptions options;
    // CDAUDIO_DRIVE names a CUE sheet or a drive; unset means the system's default drive. The
    // command line's disc wins, unless a running player takes it.
    options.drive = std::getenv("CDAUDIO_DRIVE");
    if (line.disc) {
        const QString uri = vantor::DiscUri(QString::fromStdString(*line.disc));
        QString problem;
        switch (vantor::HandToRunningPlayer(QDBusConnection::sessionBus(), uri, problem)) {
            case vantor::Handoff::Handed:
                return 0;
            case vantor::Handoff::Refused:
                std::fprintf(stderr, "cd-vantor: the running player did not take %s: %s\n",
                             uri.toLocal8Bit().constData(), problem.toLocal8Bit().constData());
                return 1;
            case vantor::Handoff::NoneRunning:
                options.drive = line.disc->c_str();
                break;
        }
    }
    vantor::Program::NameApplication();
    // The style chosen (by -style, QT_STYLE_OVERRIDE or the desktop), with the menu bar's icons
    // read when drawn.
    QApplication::setStyle(
        new vantor::LazyIconStyle(QStyleFactory::create(QApplication::style()->name())));
    vantor::Program program(options);
    program.start();
    vantor::TrimHeapAfterStart();
    return QApplication::exec();
}
