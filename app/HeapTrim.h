// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// What start-up allocates and frees again (the font database's and the text shaper's scratch,
// the icons' drawing, the layouts' passes) stays in the C library's heap, resident and counted
// against the process, until the heap is trimmed. This trims it once, from the event loop, a
// moment after the window is first shown. Main thread, with the QApplication made.
void TrimHeapAfterStart();

}  // namespace vantor
