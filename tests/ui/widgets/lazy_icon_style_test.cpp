// SPDX-License-Identifier: GPL-3.0-or-later
// The application style that reads the menu bar's extension icon only when it is drawn: the icon
// is still the base style's, and every other icon comes straight from it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

#include "fakes/TestApplication.h"
#include "ui/widgets/LazyIconStyle.h"

namespace vantor {
namespace {

QImage Drawn(const QIcon& icon, int side) {
    return icon.pixmap(side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(LazyIconStyle, GivesTheBaseStylesIconsWhenDrawn) {
    TestApplication();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    LazyIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MediaPlay, QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(which);
        const QIcon icon = style.standardIcon(which);
        ASSERT_FALSE(icon.isNull());
        for (const int side : {16, 32}) {
            const QImage expected = Drawn(base->standardIcon(which), side);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(Drawn(icon, side), expected) << side;
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is tested
            const QIcon copy = icon;
            EXPECT_EQ(Drawn(copy, side), expected) << side << ", a copy";
        }
    }
}

TEST(LazyIconStyle, ANarrowMenuBarShowsTheExtensionIcon) {
    TestApplication();
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    // As the program uses it: the application's style when the menu bar (and its button) is made.
    QApplication::setStyle(new LazyIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    for (const char* caption : {"&File", "&Edit", "&View", "&Disc", "&Options", "&Help"})
        bar.addMenu(caption);
    bar.resize(60, bar.sizeHint().height());
    bar.show();
    QApplication::processEvents();
    auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->isVisible());
    EXPECT_EQ(Drawn(extension->icon(), 16),
              Drawn(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16));
}

}  // namespace
}  // namespace vantor
