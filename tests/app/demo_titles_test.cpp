// The program on the demo disc, whose sheet names every piece: the buttons, the display and what
// the bus sees carry the titles.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "app/Program.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/MemoryStore.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

TEST(DemoDiscTitles, NameTheButtonsTheDisplayAndTheTrackPlaying) {
    const char* demo = std::getenv("VANTOR_DEMO_DISC");
    // Ends the test here when the variable is unset, so that no null path goes into options.drive.
    ASSERT_NE(demo, nullptr) << "VANTOR_DEMO_DISC names the demo disc's sheet";
    TestApplication();
    // The store and the dialogs come before the program: locals are destroyed in reverse order, so
    // the plain pointers handed over in the options stay valid for as long as it lives.
    MemoryStore store;
    FakePlannerDialogs dialogs;
    ProgramOptions options;
    options.drive = demo;
    options.sound = false;
    options.store = &store;
    options.boxes = &dialogs;
    options.input = &dialogs;
    options.viewer = &dialogs;
    options.bus = false;
    Program program(options);
    program.start();

    auto* third = program.window().findChild<QPushButton*>("Command1_3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), "3");
    EXPECT_EQ(third->toolTip(), "3. Tin Whistle - CD-Vantor");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(third)->text(QAccessible::Name),
              "Track 3: Tin Whistle");

    // Play is pressed first and button 3 second: the checks below need track 3 to be the current
    // one.
    program.window().run([&] {
        program.vantor().Command4Click();
        program.vantor().Command1Click(3);
    });
    EXPECT_EQ(program.window().findChild<QLabel*>("Label8")->toolTip(),
              "3. Tin Whistle - CD-Vantor");
    const RemoteView view = program.remote().view();
    // An empty optional ends the test here, before view.track is dereferenced.
    ASSERT_TRUE(view.track.has_value());
    EXPECT_EQ(view.track->title, "Tin Whistle");
    EXPECT_EQ(view.track->album, "CD-Vantor Demo Disc");
}

}  // namespace
}  // namespace vantor
