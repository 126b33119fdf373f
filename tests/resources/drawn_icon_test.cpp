// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <vector>

#include "resources/ProgramIcons.h"

namespace vantor {
namespace {

// Tests an icon that draws its pictures on demand, by giving DrawnIcon a callback that records
// each size it is asked for. The recorded list then shows which requests caused a drawing and
// which were met from one already kept. QPixmap needs a QGuiApplication, so the fixture calls this
// function, which creates one on the first call and returns the same one afterwards. Its arguments
// are static because Qt goes on referring to them for as long as the application exists.
QGuiApplication& Application() {
    static int argc = 1;
    static char name[] = "drawn-icon-test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QGuiApplication(argc, argv);
    return *application;
}

class DrawnIconTest : public ::testing::Test {
protected:
    QGuiApplication& application = Application();
};

TEST_F(DrawnIconTest, DrawsEachSizeOnceWhenFirstAskedForIt) {
    std::vector<int> drawn;
    const QIcon icon = DrawnIcon([&](int size) {
        drawn.push_back(size);
        return PlayerIconImage(size);
    });
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(drawn.empty());

    const QPixmap first = icon.pixmap(32);
    EXPECT_EQ(first.size(), QSize(32, 32));
    // The way through QPixmap may change the pixel format, so the image is converted back before
    // the comparison.
    EXPECT_EQ(first.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              PlayerIconImage(32));
    icon.pixmap(32);
    // A 16 by 24 request is drawn at its shorter side, 16, which also serves the copy's request
    // further down. Hence 32 and 16 are recorded once each.
    icon.pixmap(QSize(16, 24));
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const QIcon copy = icon;  // as a window holds it
    copy.pixmap(16);
    EXPECT_EQ(drawn, (std::vector<int>{32, 16}));
}

TEST_F(DrawnIconTest, ADrawingGivenIsKeptForItsSizeInEveryCopy) {
    std::vector<int> drawn;
    const QIcon icon = DrawnIcon([&](int size) {
        drawn.push_back(size);
        return PlayerIconImage(size);
    });
    QImage given(64, 64, QImage::Format_ARGB32_Premultiplied);
    given.fill(Qt::red);
    QImage oblong(48, 24, QImage::Format_ARGB32_Premultiplied);
    oblong.fill(Qt::blue);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    QIcon copy = icon;  // as the one the drawings are given to
    // A QIcon normally detaches from its copies before a pixmap is added. The drawing must still
    // turn up in icon as well, so the copies have to share what they keep.
    copy.addPixmap(QPixmap::fromImage(given));
    copy.addPixmap(QPixmap::fromImage(oblong));
    EXPECT_EQ(icon.pixmap(64).toImage().convertToFormat(given.format()), given);
    EXPECT_EQ(copy.pixmap(64).toImage().convertToFormat(given.format()), given);
    EXPECT_EQ(icon.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              PlayerIconImage(48))
        << "an oblong pixmap is no drawing of a size";
    // Size 64 is missing because the given picture was used. Size 48 was drawn, as the 48 by 24
    // picture did not count.
    EXPECT_EQ(drawn, (std::vector<int>{48}));
}

TEST_F(DrawnIconTest, EveryCallGivesTheSameIcon) {
    // Icons that share the same data have the same cache key, so equal keys mean that no second
    // icon was built.
    EXPECT_EQ(PlayerIcon().cacheKey(), PlayerIcon().cacheKey());
    EXPECT_EQ(PlannerIcon().cacheKey(), PlannerIcon().cacheKey());
    EXPECT_NE(PlayerIcon().cacheKey(), PlannerIcon().cacheKey());
}

}  // namespace
}  // namespace vantor
