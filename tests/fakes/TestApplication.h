// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace vantor {

// The one QApplication of a window test program, made on first use (offscreen, as ctest runs it).
// It is never destroyed: Qt's own globals go first at exit, and tearing the application down after
// them crashes.
inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "window-test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace vantor
