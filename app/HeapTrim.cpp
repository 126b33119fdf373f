// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HeapTrim.h"

#include <QThreadPool>
#include <QTimer>
#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantor {

void UseTwoHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void TrimHeapAfterStart() {
    // Late enough for the window's first paint, early enough to come before a first play.
    QTimer::singleShot(std::chrono::seconds(1), [] {
        // The raster engine fills a large drawing (the window icon's biggest side) in the global
        // pool, whose threads then wait half a minute for more, each with its stack and its heap
        // arena resident. Nothing else of the program runs there, so the idle ones are ended now;
        // a later fill starts them again. With a task still running, nothing waits and they stay.
        QThreadPool::globalInstance()->waitForDone(0);
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

}  // namespace vantor
