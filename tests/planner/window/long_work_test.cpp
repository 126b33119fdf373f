// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

#include "fakes/WhenModal.h"
#include "planner/window/QtLongWork.h"

namespace vantor {
namespace {

// These tests drive QtLongWork::run from the window's thread with two kinds of work: a job that
// ends at once, and a loop that runs until its stop token is set. The first must return true and
// leave no progress dialog under the window; the second must bring up a dialog whose Cancel ends
// the loop and makes run return false. In both, run has to hold its caller until the work has
// ended, since the work writes to locals captured by reference.
TEST(QtLongWork, WorkThatEndsAtOnceShowsNoDialogAndIsDone) {
    QWidget window;
    window.show();
    QtLongWork work;
    work.setWindow(&window);
    std::thread::id ranOn;
    int answer = 0;
    EXPECT_TRUE(work.run("Working", [&](const std::stop_token&) {
        ranOn = std::this_thread::get_id();
        answer = 42;
    }));
    EXPECT_EQ(answer, 42) << "what the work left is read after it";
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "it ran off the window's thread";
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

// Work that runs until it is stopped: the dialog comes up, the window's thread keeps running its
// events meanwhile, and Cancel stops the work.
TEST(QtLongWork, CancelInTheProgressDialogStopsTheWork) {
    QWidget window;
    window.show();
    QtLongWork work;
    work.setWindow(&window);
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(10);
    QString label;
    // Set up before run, which does not return until this handler has clicked Cancel: the work
    // never ends by itself.
    WhenModal<QProgressDialog>([&](QProgressDialog* dialog) {
        label = dialog->labelText();
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        cancel->click();
    });
    // Atomic because the work sets it on its own thread.
    std::atomic<bool> stopped = false;
    const bool done = work.run("Working out the two sides...", [&](const std::stop_token& stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = true;
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(stopped) << "run came back before the work had ended";
    EXPECT_EQ(label, "Working out the two sides...");
    // At one tick every 10 ms, a fourth tick needs about 40 ms of event handling during run.
    EXPECT_GT(ticks, 3) << "the window's events were held while the work ran";
}

}  // namespace
}  // namespace vantor

// The platform is read when QApplication is constructed, so the variable has to be set before
// that.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
