// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program's start and memory are measured against: an empty Qt Widgets window of
// the player's size, shown, and the event loop running until it is closed or killed.
//   empty-qt-window            the window alone
//   empty-qt-window --tick MS  and a timer every MS milliseconds that does nothing: the floor of
//                              a window that wakes as the player's monitor tick does
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("empty");
    window.resize(418, 283);
    window.show();
    QTimer tick;
    if (argc == 3 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start(QString(argv[2]).toInt());
    }
    return QApplication::exec();
}
