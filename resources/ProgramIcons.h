// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <functional>

namespace vantor {

// The program's icons, drawn in code so any size is sharp. The player's is a disc with a rainbow
// sheen; the planner's is a cassette.
QImage PlayerIconImage(int size);
QImage PlannerIconImage(int size);

// An icon that draws itself with `draw` at each size it is asked for, the first time it is asked:
// nothing is drawn until a window shows it, and then only at the sizes the platform shows. A
// square pixmap added to it (QIcon::addPixmap) is taken as its drawing at that size, made
// elsewhere. Copies share the drawings. GUI thread only.
QIcon DrawnIcon(std::function<QImage(int size)> draw);

// The program's icons as DrawnIcons, each one icon for the whole run (every call gives a copy of
// it), so the application and its window never draw a size twice. GUI thread only.
QIcon PlayerIcon();
QIcon PlannerIcon();

// The sizes Qt's X11 windows give the window manager of an icon that names none of its own.
inline constexpr int kWindowIconSides[] = {16, 32, 64, 128};

}  // namespace vantor
