// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a saved file to the viewer: when no program can be started for it, or the program ends
// with an error at once, the user is told where the file is instead of "Save / print" doing
// nothing visible. Real programs are started (true, false, sh), so these wait for them to end.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "fakes/TestApplication.h"
#include "planner/window/QtPlannerDialogs.h"
#include "ui/MessageBoxes.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

struct ShownBox {
    QString text;
    QString title;
};

// Closes every modal message box that comes up while it exists, recording what it showed.
class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            shown.push_back({box->text(), box->windowTitle()});
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(0);
    }

    std::vector<ShownBox> shown;

private:
    QTimer timer_;
};

// Opens `path` with `command` and waits until the program has ended and been collected.
std::vector<ShownBox> OpenWith(std::vector<std::string> command, const std::string& path,
                               std::chrono::milliseconds atOnce = 3000ms) {
    TestApplication();
    QtPlannerDialogs dialogs;
    dialogs.setViewerCommand(std::move(command));
    dialogs.viewer().setAtOnce(atOnce);
    BoxAnswerer answerer;
    dialogs.open(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.viewer().running() == 0; }, 10000))
        << "the viewer was not collected";
    QTest::qWait(20);  // a message box raised by the last check is answered
    return answerer.shown;
}

TEST(PlannerViewer, AViewerThatShowsTheFileSaysNothing) {
    EXPECT_TRUE(OpenWith({"true"}, "/home/user/spanfill.txt").empty());
}

TEST(PlannerViewer, ThePathIsTheViewersLastArgumentWithNoShellBetween) {
    // The program ends well only when it got the path whole, spaces and shell characters kept.
    const std::string path = "/home/some one/$HOME; it's.txt";
    EXPECT_TRUE(
        OpenWith({"sh", "-c", "test \"$0\" = \"/home/some one/\\$HOME; it's.txt\""}, path).empty());
}

TEST(PlannerViewer, TheUserIsToldWhereTheFileIsWhenItCannotBeShown) {
    const struct {
        const char* why;
        std::vector<std::string> command;
        const char* message;
    } cases[] = {
        {"no such program",
         {"/nonexistent/viewer"},
         "   The list was saved to /home/user/spanfill.txt, but no program could be started to "
         "show it."},
        {"the program fails at once",
         {"false"},
         "   The list was saved to /home/user/spanfill.txt, but the program that shows it stopped "
         "with an error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<ShownBox> shown = OpenWith(c.command, "/home/user/spanfill.txt");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QString(c.message));
        EXPECT_EQ(shown[0].title, kDefaultTitle);
    }
}

TEST(PlannerViewer, AnErrorLongAfterTheStartIsNotReported) {
    // The viewer the user closed with an error an hour later is no failure to show the file.
    EXPECT_TRUE(OpenWith({"sh", "-c", "sleep 0.3; exit 1"}, "/tmp/x.txt", 50ms).empty());
}

}  // namespace
}  // namespace vantor
