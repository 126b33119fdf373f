// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace vantor {

// Each gives a widget one of the texts a screen reader says or the pointer shows, only when it
// differs from what the widget has: every change is an event to a screen reader, and the windows
// draw at every tick. `drawn`, when given, is the text this widget was last given; a text equal
// to it is then not even converted.
void SetAccessibleNameIfChanged(QWidget* widget, const std::string& name,
                                const std::string* drawn = nullptr);
void SetAccessibleDescriptionIfChanged(QWidget* widget, const std::string& description,
                                       const std::string* drawn = nullptr);
void SetToolTipIfChanged(QWidget* widget, const std::string& toolTip,
                         const std::string* drawn = nullptr);

}  // namespace vantor
