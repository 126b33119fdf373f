// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the demo disc, whose sheet names every piece: the buttons, the display and what
// the bus sees carry the titles, and Spanfill plans a tape of the disc with one menu click.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Program.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/MemoryStore.h"
#include "fakes/TestApplication.h"
#include "planner/PlannerTime.h"
#include "tools/demo-disc/DemoDisc.h"

namespace vantor {
namespace {

// The program as main builds it on the demo disc: silent, no buses, no store file, no real boxes.
class DemoDisc : public ::testing::Test {
protected:
    DemoDisc() {
        TestApplication();
        options = SilentOptions(std::getenv("VANTOR_DEMO_DISC"), store, dialogs);
        options.bus = false;
    }
    void SetUp() override {
        ASSERT_NE(options.drive, nullptr) << "VANTOR_DEMO_DISC names the demo disc's sheet";
        program = std::make_unique<Program>(options);
        program->start();
    }

    MemoryStore store;
    FakePlannerDialogs dialogs;
    ProgramOptions options;
    std::unique_ptr<Program> program;
};

TEST_F(DemoDisc, TitlesNameTheButtonsTheDisplayAndTheTrackPlaying) {
    Program& player = *program;
    auto* third = player.window().findChild<QPushButton*>("Command1_3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), "3");
    EXPECT_EQ(third->toolTip(), "3. Tin Whistle - CD-Vantor");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(third)->text(QAccessible::Name),
              "Track 3: Tin Whistle");

    player.window().run([&] {
        player.vantor().Command4Click();
        player.vantor().Command1Click(3);
    });
    EXPECT_EQ(player.window().findChild<QLabel*>("Label8")->toolTip(),
              "3. Tin Whistle - CD-Vantor");
    const RemoteView view = player.remote().view();
    ASSERT_TRUE(view.track.has_value());
    EXPECT_EQ(view.track->title, "Tin Whistle");
    EXPECT_EQ(view.track->album, "CD-Vantor Demo Disc");
}

TEST_F(DemoDisc, OneMenuClickInSpanfillPlansTheWholeDisc) {
    program->planner().open();
    QWidget* spanfill = program->planner().form();
    ASSERT_NE(spanfill, nullptr);
    spanfill->findChild<QAction*>("fromdisc")->trigger();

    const std::vector<DemoTrack>& pieces = DemoTracks();
    ASSERT_EQ(pieces.size(), 10u);
    auto* list = spanfill->findChild<QListWidget*>("List1");
    ASSERT_EQ(list->count(), 10);
    long long sum = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const long long seconds = pieces[i].frames / kFramesPerSecond;
        sum += seconds;
        // Built in steps: GCC 12 at -O3 warns, wrongly, of an overlap in "\t" + std::string.
        std::string entry = "\t";
        entry += PlannerTimeText(seconds);
        entry += "\t";
        entry += pieces[i].title;
        EXPECT_EQ(list->item(static_cast<int>(i))->text().toStdString(), entry);
    }
    const Planner& planner = program->planner().planner();
    EXPECT_EQ(planner.UsedSeconds, sum);
    EXPECT_EQ(planner.LeftSeconds, 2700 - sum);
    EXPECT_EQ(spanfill->findChild<QLabel*>("Label5")->text().toStdString(), PlannerTimeText(sum));

    // With the gaps counted: 3 seconds a song.
    spanfill->findChild<QAction*>("delay")->trigger();
    EXPECT_EQ(planner.UsedSeconds, sum + 30);
    EXPECT_EQ(spanfill->findChild<QLabel*>("Label7")->text().toStdString(),
              PlannerTimeText(2700 - sum - 30));
}

}  // namespace
}  // namespace vantor
