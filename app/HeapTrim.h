// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantor {

// What start-up allocates and frees again (the font database's and the text shaper's scratch,
// the icons' drawing, the layouts' passes) stays in the C library's heap, resident and counted
// against the process, until the heap is trimmed. This trims it once, from the event loop, a
// moment after the window is first shown. Main thread, with the QApplication made.
void TrimHeapAfterStart();

// Every thread allocates from one of two heaps. The C library gives each thread that allocates
// while another holds a heap's lock an arena of its own (up to eight a CPU), and each keeps what
// its thread freed resident; the program's threads allocate little and seldom, and each thread's
// own cache of small blocks takes those without a lock. Two, not one: with one, the threads of
// start-up (the font configuration, the icons' drawing, the disc's opening) wait on each other's
// allocations and the window comes up later. Called first thing in main, before any thread
// starts.
void UseTwoHeaps();

}  // namespace vantor
