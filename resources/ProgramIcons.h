#pragma once

#include <QIcon>
#include <QImage>
#include <functional>
#include <vector>

namespace vantor {

// The program's icons, drawn in code so any size is sharp. The player's is a disc with a rainbow
// sheen; the planner's is a cassette.
QImage PlayerIconImage(int size);
QImage PlannerIconImage(int size);

// An icon that draws itself with `draw` at each size it is asked for, the first time it is asked:
// nothing is drawn until a window shows it, and then only at the sizes the platform shows. The
// sizes in `ahead` are drawn at once instead, on a thread of their own (so `draw` must be safe to
// call from any thread), and waited for when first asked for. Copies share the drawings. GUI
// thread only.
QIcon DrawnIcon(std::function<QImage(int size)> draw, std::vector<int> ahead = {});

// The program's icons as DrawnIcons, each one icon for the whole run (every call gives a copy of
// it), so the application and its window never draw a size twice. The player's is the window's
// icon from the start: the sizes an X11 window is given it in are drawn ahead, while the window
// is built. GUI thread only.
QIcon PlayerIcon();
QIcon PlannerIcon();

}  // namespace vantor
