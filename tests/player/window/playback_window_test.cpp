// SPDX-License-Identifier: GPL-3.0-or-later
// A user's session through the offscreen player window: real clicks on the buttons and the bar,
// the monitor's timer fired by hand after the hand-driven clock has moved.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "fakes/PlaybackRig.h"
#include "fakes/TestApplication.h"
#include "fakes/WindowPrinters.h"
#include "player/window/PictureBox.h"
#include "player/window/VantorWindow.h"
#include "ui/widgets/TwipScale.h"

namespace vantor {
namespace {

// Tracks of 30 s, 4 min, 20 s and 45 s.
const std::vector<std::int64_t> kDisc{30, 240, 20, 45};

class PlaybackWindow : public ::testing::Test {
protected:
    explicit PlaybackWindow(std::vector<std::string> storeLines = {})
        : rig(kDisc, std::move(storeLines)) {
        rig.vantor.FormLoad();
        window = std::make_unique<VantorWindow>(rig.vantor, [] {});
        window->show();
        QApplication::setActiveWindow(window.get());
        // Only the ticks a test fires run.
        find<QTimer>("Timer1")->stop();
    }

    template <class T = QWidget>
    T* find(const char* name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* label) const { return find<QLabel>(label)->text(); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QWidget* bar() const { return find<PictureBox>("Picture1")->inside(); }
    int coverLeft() const { return find<QWidget>("Picture2")->x(); }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            rig.clock.advance(500);
            QMetaObject::invokeMethod(find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
        }
    }

    QApplication& application = TestApplication();
    PlaybackRig rig;
    std::unique_ptr<VantorWindow> window;
};

TEST_F(PlaybackWindow, ProgramPlayAndSeekByClicking) {
    click("Command1_2");
    click("Command1_4");
    click("Command1_1");
    EXPECT_EQ(text("Label2"), "  2- 4- 1");
    EXPECT_TRUE(find<QPushButton>("Command1_1")->isDefault());

    click("Command4");
    EXPECT_FALSE(find<QPushButton>("Command4")->isVisible());
    EXPECT_EQ(text("Label8"), "2");
    EXPECT_EQ(text("Label3"), "4:00");
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.memoryStore.lines, std::vector<std::string>{"05:35:00  2- 4- 1"});

    tick(20);
    EXPECT_EQ(text("Label9"), "0:10");
    const int quarterTimeCover = coverLeft();
    EXPECT_NEAR(quarterTimeCover, bar()->width() * 10.0 / 240, 3);

    // A press in the middle of the bar: the drive goes to the point under the pointer.
    const int x = bar()->width() / 2;
    QTest::mousePress(bar(), Qt::LeftButton, {}, QPoint(x, 3));
    const double xTwips = TwipScale(window->logicalDpiX()).twips(x);
    const auto expected =
        static_cast<std::int64_t>(std::floor(xTwips / VantorForm::Picture1Width * 240'000));
    EXPECT_NEAR(static_cast<double>(rig.positionMs() - rig.startMs(2)),
                static_cast<double>(expected), 14);
    EXPECT_NEAR(static_cast<double>(expected), 120'000, 3000);

    tick();
    EXPECT_GT(coverLeft(), bar()->width() * 0.45);
    EXPECT_LT(coverLeft(), bar()->width() * 0.55);

    // A track button now jumps to that entry of the list: button 3 is the list's third, track 1.
    click("Command1_3");
    EXPECT_EQ(text("Label8"), "1");
    EXPECT_EQ(rig.positionMs(), rig.startMs(1));
}

TEST_F(PlaybackWindow, PauseResumeAndStopFromTheMenu) {
    click("Command4");
    tick(6);
    auto* pause = find<QAction>("cdpause");

    pause->trigger();
    EXPECT_EQ(pause->text(), "&Resume");
    const QString elapsed = text("Label9");
    const int cover = coverLeft();
    tick(10);
    EXPECT_EQ(text("Label9"), elapsed);
    EXPECT_EQ(coverLeft(), cover);

    pause->trigger();
    EXPECT_EQ(pause->text(), "&Pause");
    tick(4);
    EXPECT_EQ(text("Label9"), "0:05");

    find<QAction>("cdstop")->trigger();
    EXPECT_FALSE(rig.playing());
    tick(4);
    EXPECT_EQ(text("Label9"), "0:05");
}

TEST_F(PlaybackWindow, ClosingWhilePlayingStopsTheDisc) {
    click("Command4");
    tick(4);
    ASSERT_TRUE(rig.playing());
    window->close();
    EXPECT_FALSE(rig.playing());
    EXPECT_EQ(rig.channel.commands().back(), "stop cd");
}

// The order programmed in one run is what the next run shows and plays, without being asked.
class NextStart : public PlaybackWindow {
protected:
    // The store as the run that programmed '  2- 4- 1' left it; the disc is 5:35 long.
    NextStart() : PlaybackWindow({"05:35:00  2- 4- 1"}) {}
};

TEST_F(NextStart, RememberedOrderComesBack) {
    for (const auto& [button, caption] :
         {std::pair{"Command1_1", "2"}, {"Command1_2", "4"}, {"Command1_3", "1"}}) {
        EXPECT_TRUE(find<QPushButton>(button)->isVisible()) << button;
        EXPECT_EQ(find<QPushButton>(button)->text(), caption) << button;
    }
    EXPECT_FALSE(find<QPushButton>("Command1_4")->isVisible());

    click("Command4");
    EXPECT_EQ(text("Label8"), "2");
    EXPECT_EQ(rig.positionMs(), rig.startMs(2));
}

}  // namespace
}  // namespace vantor
