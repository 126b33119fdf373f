#pragma once

#include <thread>

namespace vantor {

// Reading the font configuration (a few milliseconds of XML and cache files) is the larger part of
// the window's first text measurement. It does not need the display, so it is read on a thread of
// its own while the application connects to the display, and Qt finds it done.
// Made before the QApplication; joined by ready() or at the latest when destroyed.
class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the reading to end (it usually has).
    void ready();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread reader_;
};

}  // namespace vantor
