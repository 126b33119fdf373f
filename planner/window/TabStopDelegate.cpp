// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace vantor {

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the style draws them; the text is ours.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTabStopDistance(stop_);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    painter->setPen(item.palette.color(QPalette::Normal,
                                       selected ? QPalette::HighlightedText : QPalette::Text));
    // Tab stops count from the line's left edge, not from the text margin.
    QRectF area = textRect;
    area.setLeft(option.rect.left());
    painter->drawText(area, text, layout);
    painter->restore();
}

}  // namespace vantor
