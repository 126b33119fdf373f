// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlatformStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vantor {

namespace {

// Queues Qt's messages from the constructor until started(), which puts the default handler back
// and replays them in order. A fatal message in between prints one line and ends the process, and
// what was queued is then lost. The queue is a function's static because Qt's handler is a plain
// function pointer, with no object to reach it through.
struct HeldMessage {
    QtMsgType type;
    QString text;
};

std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        Held().push_back({type, text});
        return;
    }
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::fputs(
            "cd-vantor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
            "not set)\n",
            stderr);
    } else {
        const QByteArray display = qgetenv(Set("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
        std::fprintf(stderr,
                     "cd-vantor: the window cannot be shown: the display %s does not open\n",
                     display.constData());
    }
    std::fflush(stderr);
    // Returning would let Qt abort the process; _Exit ends it with 1, running no destructors or
    // exit handlers.
    std::_Exit(1);
}

}  // namespace

PlatformStart::PlatformStart() {
    qInstallMessageHandler(HoldWhileStarting);
}

void PlatformStart::started() {
    if (released_)
        return;
    released_ = true;
    qInstallMessageHandler(nullptr);
    // The exchange empties the queue before the replay, and with the handler already reset nothing
    // replayed is queued again.
    for (const HeldMessage& message : std::exchange(Held(), {})) {
        const QByteArray text = message.text.toLocal8Bit();
        switch (message.type) {
            case QtDebugMsg:
                qDebug("%s", text.constData());
                break;
            case QtInfoMsg:
                qInfo("%s", text.constData());
                break;
            default:
                qWarning("%s", text.constData());
                break;
        }
    }
}

PlatformStart::~PlatformStart() {
    started();
}

}  // namespace vantor
