#include "planner/window/EntryList.h"

#include <QDropEvent>

namespace vantor {

EntryList::EntryList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

int EntryList::dropTarget(int from, const QPoint& position) const {
    if (from < 0 || from >= count())
        return -1;
    const QModelIndex under = indexAt(position);
    int before = count();  // the line the dropped one goes in front of
    if (under.isValid()) {
        const QRect line = visualRect(under);
        before = under.row() + (position.y() >= line.center().y() ? 1 : 0);
    }
    return before > from ? before - 1 : before;
}

void EntryList::dropEvent(QDropEvent* event) {
    // InternalMove refuses other sources while dragging; this keeps a stray drop out as well.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const int from = currentRow();
    const int to = dropTarget(from, event->position().toPoint());
    // Accepted as a copy, so the drag does not take the line away on its own: the planner has
    // moved it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (to >= 0 && to != from)
        emit entryDropped(from, to);
}

}  // namespace vantor
