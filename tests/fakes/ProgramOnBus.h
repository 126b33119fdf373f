// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "disc/DiscSource.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/MemoryStore.h"
#include "fakes/PrivateBus.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {

inline bool& SystemBusIsOwn() {
    static bool own = false;
    return own;
}

// A second private daemon as the test program's system bus, for a fake logind. Before the first
// ProgramOnBus of the process.
inline PrivateBus& SystemBus() {
    static PrivateBus* bus = [] {
        auto* made = new PrivateBus;
        made->becomeSystemBus();
        SystemBusIsOwn() = true;
        return made;
    }();
    return *bus;
}

// The test program's session bus, a private daemon; also its system bus (where no logind
// answers) unless SystemBus() came first. Made on first use, before the program uses a bus.
inline PrivateBus& SessionBus() {
    static PrivateBus* bus = [] {
        auto* made = new PrivateBus;
        made->becomeSessionBus();
        if (!SystemBusIsOwn())
            made->becomeSystemBus();
        return made;
    }();
    return *bus;
}

// What a test image's sheet calls the disc and its tracks; nothing where empty.
struct ImageTitles {
    std::string album;
    std::string performer;
    std::vector<std::string> tracks;
};

// Writes `name`.cue and `name`.bin in `folder`: a disc of silent audio tracks of these lengths.
inline std::string WriteImage(const TempFolder& folder, const std::string& name,
                              const std::vector<int>& trackSeconds,
                              const ImageTitles& titles = {}) {
    std::string sheet;
    if (!titles.album.empty())
        sheet += "TITLE \"" + titles.album + "\"\n";
    if (!titles.performer.empty())
        sheet += "PERFORMER \"" + titles.performer + "\"\n";
    sheet += "FILE \"" + name + ".bin\" BINARY\n";
    int start = 0;
    for (std::size_t i = 0; i < trackSeconds.size(); ++i) {
        const int minutes = start / 60;
        const int seconds = start % 60;
        char line[80];
        std::snprintf(line, sizeof line, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:00\n", i + 1,
                      minutes, seconds);
        sheet += line;
        if (i < titles.tracks.size() && !titles.tracks[i].empty())
            sheet += "    TITLE \"" + titles.tracks[i] + "\"\n";
        start += trackSeconds[i];
    }
    folder.write(name + ".cue", sheet);
    folder.write(name + ".bin", "");
    std::filesystem::resize_file(folder.path() / (name + ".bin"),
                                 std::uintmax_t(start) * kFramesPerSecond * kBytesPerFrame);
    return (folder.path() / (name + ".cue")).string();
}

// Runs the event loop until `done` holds or `limitMs` has passed; whether it holds.
inline bool RunUntil(const std::function<bool()>& done, int limitMs = 20'000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    poll.start(10);
    if (!done())
        loop.exec();
    return done();
}

struct ProcessResult {
    int exitCode = -1;  // -1: did not end in time, or crashed
    QString out;
    QString err;
};

// Runs a program to its end while this process's event loop goes on, so the player here can
// answer it on the bus.
inline ProcessResult RunProcess(
    const QString& program, const QStringList& arguments, const QString& folder = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(10'000))
        return result;
    RunUntil([&] { return process.state() == QProcess::NotRunning; });
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// The program as main builds it, playing a small image written for the test, with its buses on
// SessionBus(): silent (the clock is real), no store file, no real message boxes.
struct ProgramOnBus {
    explicit ProgramOnBus(const std::vector<int>& trackSeconds, const ImageTitles& titles = {}) {
        SessionBus();
        TestApplication();
        // Whatever a program started by the test would keep goes here, too.
        qputenv("XDG_DATA_HOME", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_CACHE_HOME", folder.path().c_str());
        cue = WriteImage(folder, "disc", trackSeconds, titles);
        program = std::make_unique<Program>(SilentOptions(cue.c_str(), store, dialogs));
        program->start();
    }

    Vantor& vantor() const { return program->vantor(); }
    VantorWindow& window() const { return program->window(); }

    TempFolder folder;
    std::string cue;
    MemoryStore store;
    FakePlannerDialogs dialogs;
    std::unique_ptr<Program> program;
};

}  // namespace vantor
