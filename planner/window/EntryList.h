#pragma once

#include <QListWidget>

namespace vantor {

// List1: a list box whose lines can be dragged to another place in it. A drop only reports the
// move (entryDropped); the planner makes it and the window draws the list again.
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
};

}  // namespace vantor
