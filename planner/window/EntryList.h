// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace vantor {

// List1: a list box whose lines can be dragged to another place in it. A drop only reports the
// move (entryDropped); the planner makes it and the window draws the list again. To a screen
// reader the focus is on the current line only while the list has the focus.
class EntryList : public QListWidget {
    Q_OBJECT
public:
    explicit EntryList(QWidget* parent);

    // The line that line `from` becomes when dropped at `position` (viewport coordinates): in
    // front of the line under it, or after it when in that line's lower half; at the end below
    // the last line. -1 when `from` is no line.
    int dropTarget(int from, const QPoint& position) const;

signals:
    void entryDropped(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
    // A screen reader hears of the current line only while the list has the focus: the window
    // sets the line as it draws, and the focus is then elsewhere (in the entry field).
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Taking the focus, the list names the line it is on, selected or not.
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vantor
