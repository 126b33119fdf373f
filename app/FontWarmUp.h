// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace vantor {

// The window's first text measurement reads the font configuration (XML and cache files), lists
// the fonts into Qt's font database and opens the form's face: most of the time the window takes
// to build. None of it needs the window, so the program runs these two on a thread each while
// the main thread does other things: the first while the application connects to the display,
// the second, once the QApplication is made, while the program's parts are made. Qt's font
// database is shared between threads, so the window finds them done.

// Reads the font configuration. Any thread, before or after the QApplication is made.
void ReadFontConfiguration();

// Measures a text in `font`. Any thread, while the QApplication exists.
void MeasureTextIn(const QFont& font);

}  // namespace vantor
