// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/FormFont.h"

namespace vantor {

// Builds the font afresh on each call, with the families in order of preference and a sans-serif
// hint as fallback.
QFont FormFont() {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

}  // namespace vantor
