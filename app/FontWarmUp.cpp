// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QFontMetrics>

namespace vantor {

// Fills process-wide font state purely for the side effect: fontconfig's configuration, then the
// measured font's face.
void ReadFontConfiguration() {
    FcInit();
}

void MeasureTextIn(const QFont& font) {
    QFontMetrics(font).horizontalAdvance(QStringLiteral("0:00"));
}

}  // namespace vantor
