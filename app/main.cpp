// SPDX-License-Identifier: GPL-3.0-or-later
// Main: reads the command line, builds the program's parts, loads the player window and runs
// until it closes. Given a disc while another player runs, hands the disc to that one and ends.

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/HeapTrim.h"
#include "app/PlatformStart.h"
#include "app/Program.h"
#include "bus/Handoff.h"
#include "disc/PrintableText.h"
#include "ui/widgets/FormFont.h"
#include "ui/widgets/LazyIconStyle.h"

namespace {

// The exit status of a start whose disc a running player took or refused; none when none runs.
std::optional<int> Ended(vantor::Handoff handoff, const vantor::CommandLine& line,
                         const QString& problem) {
    switch (handoff) {
        case vantor::Handoff::Handed:
            return 0;
        case vantor::Handoff::Refused:
            std::fprintf(stderr, "cd-vantor: the running player did not take %s: %s\n",
                         vantor::PrintableText(*line.disc).c_str(),
                         vantor::PrintableText(problem.toStdString()).c_str());
            return 1;
        case vantor::Handoff::NoneRunning:
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    vantor::UseTwoHeaps();
    // Judged before QApplication is made, so --help, --version and a bad argument need no display.
    const vantor::CommandLine line =
        vantor::ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.action) {
        case vantor::CommandLine::Action::ShowHelp:
            std::cout << vantor::HelpText();
            return EXIT_SUCCESS;
        case vantor::CommandLine::Action::ShowVersion:
            std::cout << vantor::VersionText();
            return EXIT_SUCCESS;
        case vantor::CommandLine::Action::Refuse:
            std::cerr << "cd-vantor: " << vantor::PrintableText(line.error) << "\n"
                      << "Try 'cd-vantor --help' for more information.\n";
            return vantor::kBadCommandLine;
        case vantor::CommandLine::Action::Run:
            break;
    }

    std::optional<QString> uri;
    if (line.disc)
        uri = vantor::DiscUri(*line.disc);
    // A disc for a running player needs no display: it is handed over before one is asked for.
    if (uri) {
        const QCoreApplication bus(argc, argv);
        QString problem;
        if (const auto ended = Ended(vantor::HandOverBeforeStart(*uri, problem), line, problem))
            return *ended;
    }

    std::jthread fontConfiguration(vantor::ReadFontConfiguration);
    vantor::PlatformStart platform;
    QApplication application(argc, argv);
    platform.started();
    // The player's name, taken before the window is built: of two starts at once, the one that
    // does not get it hands its disc to the one that does.
    {
        QString problem;
        if (const auto ended =
                Ended(vantor::ClaimOrHandOver(QDBusConnection::sessionBus(), uri, problem), line,
                      problem))
            return *ended;
    }
    fontConfiguration.join();
    // Made after the application, so it ends before the application does.
    std::jthread fontFace(vantor::MeasureTextIn, vantor::FormFont());

    vantor::ProgramOptions options;
    // CDAUDIO_DRIVE names a CUE sheet or a drive; unset means the system's default drive. The
    // command line's disc wins, unless a running player takes it.
    options.drive = std::getenv("CDAUDIO_DRIVE");
    if (line.disc)
        options.drive = line.disc->c_str();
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
