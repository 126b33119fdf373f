// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPalette>

namespace vantor {

// The font of both forms and all their controls: an 8.25 point bold sans serif, the form's own
// face first and the metric-compatible faces Debian ships after it.
QFont FormFont();

// The forms' light grey (192,192,192).
inline const QColor kFormGrey(192, 192, 192);

}  // namespace vantor
