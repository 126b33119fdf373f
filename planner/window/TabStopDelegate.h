// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace vantor {

// Draws list lines with tab characters as column stops, every `stopWidth` pixels, the way a list
// box with tab stops shows them.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(qreal stopWidth, QObject* parent)
        : QStyledItemDelegate(parent), stop_(stopWidth) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    qreal stop_;
};

}  // namespace vantor
