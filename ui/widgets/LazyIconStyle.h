// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace vantor {

// The application's style, with the icons of the tool bars' and menu bars' extension button (the
// ">>" shown when the bar is too narrow for its menus) read only when one is first drawn. Every
// menu bar makes that button, and reading its icon files brings in Qt's image format plugins,
// which a window whose menus fit never needs. Anything else is `base`'s own.
class LazyIconStyle : public QProxyStyle {
public:
    // Takes `base` over.
    explicit LazyIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace vantor
