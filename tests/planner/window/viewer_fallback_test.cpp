// Handing the saved list to the desktop: when no program can be started for it, the user is told
// where the list is instead of "Save / print" doing nothing visible.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "fakes/TestApplication.h"
#include "planner/window/QtPlannerDialogs.h"
#include "ui/MessageBoxes.h"

namespace vantor {
namespace {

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

TEST(PlannerViewer, TheSavedFileGoesToTheDesktopAsALocalFileUrl) {
    TestApplication();
    QtPlannerDialogs dialogs;
    std::vector<QUrl> handed;
    dialogs.setUrlOpener([&handed](const QUrl& url) {
        handed.push_back(url);
        return true;
    });
    BoxAnswerer answerer;
    dialogs.open("/home/some one/spanfill.txt");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(handed[0].isLocalFile());
    EXPECT_EQ(handed[0].toLocalFile(), "/home/some one/spanfill.txt");
    EXPECT_TRUE(answerer.shown.empty()) << "a viewer was started: nothing to tell";
}

TEST(PlannerViewer, NoViewerToStartTellsWhereTheListWasSaved) {
    TestApplication();
    QtPlannerDialogs dialogs;
    dialogs.setUrlOpener([](const QUrl&) { return false; });
    BoxAnswerer answerer;
    dialogs.open("/home/user/spanfill.txt");
    ASSERT_EQ(answerer.shown.size(), 1u);
    EXPECT_EQ(answerer.shown[0].text,
              QString("   The list was saved to /home/user/spanfill.txt, but no program could be "
                      "started to show it."));
    EXPECT_EQ(answerer.shown[0].title, kDefaultTitle);
}

}  // namespace
}  // namespace vantor
