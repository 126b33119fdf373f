// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HeapTrim.h"

#include <QTimer>
#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantor {

void TrimHeapAfterStart() {
#if defined(__GLIBC__)
    // Late enough for the window's first paint, early enough to come before a first play.
    QTimer::singleShot(std::chrono::seconds(1), [] { malloc_trim(0); });
#endif
}

}  // namespace vantor
