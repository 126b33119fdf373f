// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/EntryList.h"

#include <QAccessible>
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

void EntryList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        QListWidget::currentChanged(current, previous);
        return;
    }
    // The list view's own would tell a screen reader that the focus is on the line.
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
}

void EntryList::focusInEvent(QFocusEvent* event) {
    // The view makes its first line current as it takes the focus, and says so; a line that was
    // current already is said here.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (hadCurrent && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
    }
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
