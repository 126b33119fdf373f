// SPDX-License-Identifier: GPL-3.0-or-later
// What a monitor tick repaints on screen: only the widgets whose content changed, and of the
// colour bar only the strip the grey cover has uncovered; the picture is still the one a full
// repaint gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "fakes/PlaybackRig.h"
#include "fakes/TestApplication.h"
#include "fakes/WindowPrinters.h"
#include "player/window/PictureBox.h"
#include "player/window/VantorWindow.h"

inline void PrintTo(const QRegion& region, std::ostream* os) {
    *os << "{";
    for (const QRect& rect : region) PrintTo(rect, os);
    *os << "}";
}

namespace vantor {
namespace {

// Records, per widget, the region of every paint event it gets.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& window) {
        window.installEventFilter(this);
        for (QWidget* widget : window.findChildren<QWidget*>()) widget->installEventFilter(this);
    }

    std::map<QWidget*, QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class Repaint : public ::testing::Test {
protected:
    // Track 1 lasts 40 s.
    Repaint() : rig({40, 240}) {
        rig.vantor.FormLoad();
        window = std::make_unique<VantorWindow>(rig.vantor, [] {});
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        timer()->stop();  // only the ticks a test fires run
        QTest::mouseClick(window->findChild<QPushButton*>("Command4"), Qt::LeftButton);
        Settle();
    }

    QTimer* timer() const { return window->findChild<QTimer*>("Timer1"); }
    QWidget* bar() const { return window->findChild<PictureBox*>("Picture1")->inside(); }
    QWidget* cover() const { return window->findChild<QWidget*>("Picture2"); }
    QWidget* label(const char* name) const { return window->findChild<QLabel*>(name); }

    void tick() {
        rig.clock.advance(500);
        QMetaObject::invokeMethod(timer(), "timeout", Qt::DirectConnection);
    }
    // Until every pending repaint has been painted.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // What the screen shows against what a full repaint of the window draws now.
    QImage onScreen() const {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage fullyRepainted() const {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QApplication& application = TestApplication();
    PlaybackRig rig;
    std::unique_ptr<VantorWindow> window;
};

TEST_F(Repaint, TickPaintsOnlyTheElapsedTimeAndTheUncoveredStrip) {
    struct Case {
        const char* what;
        int ticksBefore;  // from the start of the track
        bool elapsedChanges;
    };
    const Case cases[] = {
        {"a tick inside a second: only the cover moves", 6, false},
        {"a tick onto a new second: the elapsed time too", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.vantor.Command4Click();
        for (int i = 0; i < c.ticksBefore; ++i) tick();
        Settle();
        const int coverFrom = cover()->x();
        const QString elapsed = qobject_cast<QLabel*>(label("Label9"))->text();

        PaintLog log(*window);
        tick();
        Settle();

        const int coverTo = cover()->x();
        ASSERT_GT(coverTo, coverFrom);
        EXPECT_EQ(qobject_cast<QLabel*>(label("Label9"))->text() != elapsed, c.elapsedChanges);
        std::vector<QWidget*> expected{bar()};
        if (c.elapsedChanges)
            expected.push_back(label("Label9"));
        std::vector<QWidget*> painted;
        for (const auto& [widget, region] : log.painted) painted.push_back(widget);
        EXPECT_THAT(painted, ::testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(log.painted[bar()], QRegion(coverFrom, 0, coverTo - coverFrom, bar()->height()));
        EXPECT_EQ(onScreen(), fullyRepainted());
    }
}

TEST_F(Repaint, PausedTickPaintsNothing) {
    for (int i = 0; i < 3; ++i) tick();
    rig.vantor.cdpauseClick();
    window->draw();
    Settle();

    PaintLog log(*window);
    tick();
    Settle();
    EXPECT_TRUE(log.painted.empty());
}

}  // namespace
}  // namespace vantor
