// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowIconAhead.h"

#include <QIcon>
#include <QPixmap>

#include "resources/ProgramIcons.h"

namespace vantor {

// Draws the window icon's sizes on a separate thread, then adds them to the shared icon on the
// caller's.
WindowIconAhead::WindowIconAhead()
    : drawing_([this] {
          for (const int side : kWindowIconSides) drawn_.emplace(side, PlayerIconImage(side));
      }) {}

void WindowIconAhead::give() {
    if (!drawing_.joinable())
        return;
    // The thread fills drawn_ without a lock, so the map may be read only after this join.
    drawing_.join();
    QIcon icon = PlayerIcon();  // its copies share the drawings
    for (const auto& [side, image] : drawn_) icon.addPixmap(QPixmap::fromImage(image));
    drawn_.clear();
}

}  // namespace vantor
