// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a PNG of each of the program's windows as it stands after start-up, built from the same
// parts as the program, on the disc CDAUDIO_DRIVE names (a CUE sheet or a drive; unset: the
// default drive). Runs without a display: the offscreen platform is used unless QT_QPA_PLATFORM
// says otherwise. Plays no sound, writes no store file and shows no message box.
//
// Usage: cd-vantor-screenshot [--play] PLAYER.png [PLANNER.png]
// --play presses "Play" first and lets the player run for 3 seconds of real time, so the picture
// shows the display while playing (elapsed time, the cover moved along the bar).

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Program.h"
#include "planner/TextViewer.h"
#include "player/PlayListStore.h"
#include "settings/Settings.h"
#include "ui/InputBox.h"
#include "ui/MessageBoxes.h"

namespace vantor {
namespace {

// No remembered lists, and nothing is written: a picture must not change the user's store.
class NoStore : public PlayListStore {
public:
    std::string load(const std::string&) override { return {}; }
    void save(const std::string&, const std::string&) override {}
};

// Boxes, questions and the viewer answered at once, so nothing waits for a user.
class NoDialogs : public MessageBoxes, public InputBox, public TextViewer {
public:
    void show(const std::string&, const std::string&) override {}
    std::string ask(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    void open(const std::string&) override {}
};

bool Save(QWidget& window, const char* path) {
    QApplication::processEvents();
    if (window.grab().save(QString::fromLocal8Bit(path), "PNG"))
        return true;
    std::fprintf(stderr, "cd-vantor-screenshot: cannot write %s\n", path);
    return false;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    using namespace vantor;
    const bool play = argc > 1 && std::string(argv[1]) == "--play";
    const int first = play ? 2 : 1;
    if (argc - first < 1 || argc - first > 2) {
        std::fprintf(stderr, "usage: %s [--play] PLAYER.png [PLANNER.png]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Program::NameApplication();

    NoStore store;
    NoDialogs dialogs;
    ProgramOptions options = SilentOptions(std::getenv("CDAUDIO_DRIVE"), store, dialogs);
    options.bus = false;
    // Settings in memory only: a picture is no reason to change the user's recent discs.
    Settings settings;
    options.settings = &settings;
    Program program(options);
    program.start();
    VantorWindow& player = program.window();
    if (play) {
        program.vantor().Command4Click();
        player.draw();
        QEventLoop running;
        QTimer::singleShot(3000, &running, &QEventLoop::quit);
        running.exec();
    }
    bool saved = Save(player, argv[first]);

    if (argc - first == 2) {
        PlannerWindow& planner = program.planner();
        planner.open();
        saved = planner.form() != nullptr && Save(*planner.form(), argv[first + 1]) && saved;
        planner.close();
    }
    return saved ? 0 : 1;
}
