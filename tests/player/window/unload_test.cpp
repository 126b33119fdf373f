// SPDX-License-Identifier: GPL-3.0-or-later
// However the player window is closed, the disc is stopped first, then every window closes and
// the event loop ends.

#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "fakes/StandInPlayer.h"
#include "fakes/TestApplication.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

struct ClosingWay {
    const char* name;
    std::function<void(VantorWindow&)> close;
};

void PrintTo(const ClosingWay& way, std::ostream* os) {
    *os << way.name;
}

class Unload : public ::testing::TestWithParam<std::tuple<ClosingWay, bool>> {};

TEST_P(Unload, StopsTheDiscThenEndsTheProgramWithEveryWindowClosed) {
    // Not a structured binding: clang 14 (clang-tidy's) cannot capture one in a lambda.
    const ClosingWay& way = std::get<0>(GetParam());
    const bool playing = std::get<1>(GetParam());
    TestApplication();
    StandInPlayer player{TracksOfSeconds({240, 180})};
    player.vantor.FormLoad();
    VantorWindow window(player.vantor, {});
    QWidget planner;  // stands for any other window open at the time
    window.draw();
    window.show();
    planner.show();
    if (playing) {
        player.vantor.Command4Click();
        player.clock.advance(3000);
        ASSERT_EQ(player.device.drive().mode(), Drive::Mode::Playing);
    }
    player.channel.clear();

    // The close happens inside the event loop, as a user's would.
    QTimer::singleShot(0, &window, [&] { way.close(window); });
    // Should the program not end, the loop is left with a code of our own instead of hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [&] { QApplication::exit(99); });
    stuck.start(10000);
    const int exitCode = QApplication::exec();

    EXPECT_EQ(exitCode, 0) << "the event loop did not end";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(planner.isVisible());
    ASSERT_FALSE(player.channel.commands().empty());
    EXPECT_EQ(player.channel.commands().front(), "stop cd");
    EXPECT_EQ(player.channel.commands().size(), 1u) << "only the stop is sent on the way out";
    EXPECT_FALSE(window.findChild<QTimer*>("Timer1")->isActive());
    EXPECT_NE(player.device.drive().mode(), Drive::Mode::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    , Unload,
    ::testing::Combine(::testing::Values(ClosingWay{"CloseBox", [](VantorWindow& w) { w.close(); }},
                                         ClosingWay{"ExitCommand",
                                                    [](VantorWindow& w) {
                                                        w.findChild<QAction*>("ext")->trigger();
                                                    }}),
                       ::testing::Bool()),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) +
               (std::get<1>(test.param) ? "WhilePlaying" : "WhileStopped");
    });

}  // namespace
}  // namespace vantor
