#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "resources/ProgramIcons.h"

namespace vantor {
namespace {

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
    EXPECT_EQ(first.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              PlayerIconImage(32));
    icon.pixmap(32);
    icon.pixmap(QSize(16, 24));
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const QIcon copy = icon;  // as a window holds it
    copy.pixmap(16);
    EXPECT_EQ(drawn, (std::vector<int>{32, 16}));
}

TEST_F(DrawnIconTest, DrawsTheSizesAheadOnAThreadOfTheirOwnOnce) {
    std::mutex mutex;
    std::vector<std::pair<int, std::thread::id>> drawn;
    const QIcon icon = DrawnIcon(
        [&](int size) {
            const std::lock_guard lock(mutex);
            drawn.emplace_back(size, std::this_thread::get_id());
            return PlayerIconImage(size);
        },
        {16, 64});
    EXPECT_EQ(icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              PlayerIconImage(64));
    icon.pixmap(16);
    icon.pixmap(32);
    icon.pixmap(64);
    const std::lock_guard lock(mutex);
    ASSERT_EQ(drawn.size(), 3U);
    EXPECT_EQ(drawn[0].first, 16);
    EXPECT_EQ(drawn[1].first, 64);
    EXPECT_EQ(drawn[2], std::make_pair(32, std::this_thread::get_id())) << "asked for, not ahead";
    EXPECT_EQ(drawn[0].second, drawn[1].second);
    EXPECT_NE(drawn[0].second, std::this_thread::get_id());
}

TEST_F(DrawnIconTest, EveryCallGivesTheSameIcon) {
    EXPECT_EQ(PlayerIcon().cacheKey(), PlayerIcon().cacheKey());
    EXPECT_EQ(PlannerIcon().cacheKey(), PlannerIcon().cacheKey());
    EXPECT_NE(PlayerIcon().cacheKey(), PlannerIcon().cacheKey());
}

}  // namespace
}  // namespace vantor
