// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <map>
#include <thread>

namespace vantor {

// The player's icon at the sizes its window shows it, drawn on a thread of its own from when this
// is made, while the window is built; give() hands the drawings to the icon (PlayerIcon), so that
// showing the window draws none of them. Main thread, with the QApplication made; the thread ends
// by the time this is destroyed at the latest.
class WindowIconAhead {
public:
    WindowIconAhead();
    // Waits for the drawings (they are usually done) and gives them to the icon. Once.
    void give();

private:
    std::map<int, QImage> drawn_;
    std::jthread drawing_;
};

}  // namespace vantor
