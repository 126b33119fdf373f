// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/AccessibleTexts.h"

#include <QWidget>

namespace vantor {

namespace {

using Getter = QString (QWidget::*)() const;
using Setter = void (QWidget::*)(const QString&);

// Every setter below comes through here, and its getter and setter pointers must name the same
// property, or the comparison would guard the wrong text.
void SetIfChanged(QWidget* widget, const std::string& text, const std::string* drawn, Getter get,
                  Setter put) {
    // This returns without looking at the widget, so `drawn` has to match what the widget really
    // holds: a text changed elsewhere since would stay.
    if (drawn != nullptr && *drawn == text)
        return;
    const QString converted = QString::fromStdString(text);
    // Without a usable `drawn`, the widget's own text decides; an equal one sends no change event.
    if ((widget->*get)() != converted)
        (widget->*put)(converted);
}

}  // namespace

void SetAccessibleNameIfChanged(QWidget* widget, const std::string& name,
                                const std::string* drawn) {
    SetIfChanged(widget, name, drawn, &QWidget::accessibleName, &QWidget::setAccessibleName);
}

void SetAccessibleDescriptionIfChanged(QWidget* widget, const std::string& description,
                                       const std::string* drawn) {
    SetIfChanged(widget, description, drawn, &QWidget::accessibleDescription,
                 &QWidget::setAccessibleDescription);
}

void SetToolTipIfChanged(QWidget* widget, const std::string& toolTip, const std::string* drawn) {
    SetIfChanged(widget, toolTip, drawn, &QWidget::toolTip, &QWidget::setToolTip);
}

}  // namespace vantor
