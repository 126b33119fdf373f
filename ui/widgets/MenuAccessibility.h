// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;

namespace vantor {

// Gives every action of a menu bar or a menu, wherever it comes from, an accessible interface
// that says what Qt's own leaves out: a checkable item is checkable and checked or not, an item
// that opens a menu is expandable and expanded while its menu shows. It reads QAction's own
// checkable, checked and menu, so an item added later is served as it is. Installed once for the
// process; safe to call again.
void InstallMenuAccessibility();

// F10: opens the bar's first menu, or highlights its first item when that acts by itself, with
// the bar in keyboard mode (arrows move, Enter acts, Escape leaves), as Alt does.
void OpenMenuBar(QMenuBar* bar);

}  // namespace vantor
