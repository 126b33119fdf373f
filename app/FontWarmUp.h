#pragma once

#include <QFont>
#include <thread>

namespace vantor {

// The window's first text measurement reads the font configuration (XML and cache files), lists
// the fonts into Qt's font database and opens the form's face: most of the time the window takes
// to build. None of it needs the window, so it is done on a thread while the main thread does
// other things: the configuration while the application connects to the display, the database
// and the face while the program's parts are made. Qt's font database is shared between threads,
// so the window finds them done.
// Main thread: made before the QApplication; applicationMade() once it is; destroyed before it.
class FontWarmUp {
public:
    FontWarmUp();
    // Measures a text in `font` on the thread, once the configuration is read.
    void applicationMade(const QFont& font);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    void join();

    std::thread reader_;
};

}  // namespace vantor
