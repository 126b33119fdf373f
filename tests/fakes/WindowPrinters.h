// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable gtest output for the Qt values the window tests compare.

#include <QColor>
#include <QRect>
#include <QString>
#include <ostream>

// Gives gtest readable text for geometry, colours and strings when a comparison fails, so a 10 by
// 20 rectangle at 3,4 prints as (3,4 10x20). The overloads stand in the global namespace, as Qt's
// types do, so argument-dependent lookup finds them.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << "," << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "x" << s.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
