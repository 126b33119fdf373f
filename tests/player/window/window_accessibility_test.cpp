// SPDX-License-Identifier: GPL-3.0-or-later
// The player window as an assistive tool sees it through Qt's accessibility interfaces, headless:
// every control named, the titles on the buttons and the display, the colour bar's value, the tab
// order of the form.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "fakes/AccessibleTree.h"
#include "fakes/StandInPlayer.h"
#include "fakes/TestApplication.h"
#include "player/window/PictureBox.h"
#include "player/window/VantorWindow.h"
#include "ui/widgets/Notice.h"

namespace vantor {
namespace {

class PlayerWindowAccessibility : public ::testing::Test {
protected:
    PlayerWindowAccessibility() {
        player.titles.titles = {{"Demo", "CD-Vantor"},
                                {{1, {"Morning Bells", ""}}, {3, {"Tin Whistle", ""}}}};
        player.vantor.FormLoad();
        window.draw();
        window.show();
    }

    // A missing widget is recorded as a non-fatal failure and comes back as null, because a fatal
    // assertion cannot be used in a function that returns a value.
    template <typename Widget>
    Widget* find(const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QAccessibleInterface* Accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    void tick() {
        // The clock moves first so that the handler sees the new time. The direct connection runs
        // the handler before invokeMethod returns, so no event loop is needed.
        player.clock.advance(500);
        QMetaObject::invokeMethod(find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
    }

    QApplication& application = TestApplication();
    StandInPlayer player{TracksOfSeconds({20, 30, 40})};
    VantorWindow window{player.vantor, {}};
};

TEST_F(PlayerWindowAccessibility, EveryControlHasANameThatSaysWhatItIs) {
    const QStringList unnamed = UnnamedControls(Accessible(&window));
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
}

TEST_F(PlayerWindowAccessibility, TrackButtonsAreNamedByTheirTitles) {
    auto* third = find<QPushButton>("Command1_3");
    EXPECT_EQ(third->text(), "3");
    EXPECT_EQ(third->toolTip(), "3. Tin Whistle - CD-Vantor");
    QAccessibleInterface* button = Accessible(third);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Track 3: Tin Whistle");
    EXPECT_EQ(button->text(QAccessible::Description), "3. Tin Whistle - CD-Vantor");

    auto* second = find<QPushButton>("Command1_2");
    EXPECT_EQ(second->toolTip(), "") << "a track without a title has no tooltip";
    EXPECT_EQ(Accessible(second)->text(QAccessible::Name), "Track 2");
}

// Another disc with as many tracks shows the same captions: the buttons take its titles all the
// same.
TEST_F(PlayerWindowAccessibility, TrackButtonsTakeTheTitlesOfADiscWithTheSameCaptions) {
    // The new titles are in place before the tick that notices the disc. The track count stays at
    // three and only the first length differs (25 s instead of 20 s), so the captions alone give
    // no sign that the tooltips and names are out of date.
    player.titles.titles = {{"Other", "Band"}, {{2, {"Harbour Lights", ""}}}};
    player.disc.insert(TracksOfSeconds({25, 30, 40}));
    tick();
    auto* second = find<QPushButton>("Command1_2");
    EXPECT_EQ(second->text(), "2");
    EXPECT_EQ(second->toolTip(), "2. Harbour Lights - Band");
    EXPECT_EQ(Accessible(second)->text(QAccessible::Name), "Track 2: Harbour Lights");
    auto* third = find<QPushButton>("Command1_3");
    EXPECT_EQ(third->toolTip(), "");
    EXPECT_EQ(Accessible(third)->text(QAccessible::Name), "Track 3");
}

TEST_F(PlayerWindowAccessibility, TheDisplayTellsTheTrackNowPlaying) {
    for (const char* name : {"Label1", "Label8", "Label9", "Label3"})
        EXPECT_EQ(find<QLabel>(name)->toolTip(), "1. Morning Bells - CD-Vantor") << name;
    QAccessibleInterface* number = Accessible(find<QLabel>("Label8"));
    EXPECT_EQ(number->text(QAccessible::Name), "Track number 1");
    EXPECT_EQ(number->text(QAccessible::Description), "1. Morning Bells - CD-Vantor");
    // Named, not read as text: a screen reader's review reads a text in place of the name.
    EXPECT_EQ(number->textInterface(), nullptr);
    EXPECT_EQ(Accessible(find<QLabel>("Label3"))->text(QAccessible::Name), "Track length :20");

    find<QPushButton>("Command4")->click();
    find<QPushButton>("Command1_3")->click();
    EXPECT_EQ(find<QLabel>("Label8")->text(), "3");
    EXPECT_EQ(find<QLabel>("Label8")->toolTip(), "3. Tin Whistle - CD-Vantor");
    EXPECT_EQ(find<QLabel>("Label3")->toolTip(), "3. Tin Whistle - CD-Vantor");
    find<QPushButton>("Command1_2")->click();
    EXPECT_EQ(find<QLabel>("Label8")->toolTip(), "");
}

TEST_F(PlayerWindowAccessibility, TheColourBarIsASliderOfThePositionInTheTrack) {
    QAccessibleInterface* bar = Accessible(find<PictureBox>("Picture1"));
    EXPECT_EQ(bar->role(), QAccessible::Slider);
    EXPECT_EQ(bar->text(QAccessible::Name), "Position in track");
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toDouble(), 20);
    EXPECT_EQ(value->currentValue().toDouble(), 0);

    find<QPushButton>("Command4")->click();
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(bar->text(QAccessible::Value), find<QLabel>("Label9")->text());
    EXPECT_EQ(bar->text(QAccessible::Value), "0:05");
    EXPECT_NEAR(value->currentValue().toDouble(), 5, 0.5);
    // The description was set as the track began, and follows at most every 10 s.
    EXPECT_EQ(bar->text(QAccessible::Description), "0:00 of :20");

    // The grey cover is the bar's own child, not a child of an unnamed inside area.
    ASSERT_EQ(bar->childCount(), 1);
    QAccessibleInterface* cover = bar->child(0);
    EXPECT_EQ(cover->object(), find<PictureBox>("Picture2"));
    EXPECT_EQ(cover->parent()->object(), bar->object());
    EXPECT_EQ(bar->indexOfChild(cover), 0);
    EXPECT_EQ(cover->role(), QAccessible::Graphic);
    EXPECT_EQ(cover->valueInterface(), nullptr);
}

TEST_F(PlayerWindowAccessibility, ThePlayListIsReadAsText) {
    window.findChild<QAction*>("resjust_2")->trigger();
    find<QPushButton>("Command1_3")->click();
    find<QPushButton>("Command1_2")->click();
    auto* list = find<QLabel>("Label2");
    EXPECT_EQ(list->text(), "  3- 2");
    EXPECT_EQ(Accessible(list)->text(QAccessible::Name), "Play list");
    EXPECT_EQ(Accessible(list)->text(QAccessible::Description), "3. Tin Whistle; 2");
    // The button clicked tells the list it added to.
    EXPECT_EQ(find<QPushButton>("Command1_2")->accessibleDescription(),
              "Play list 3. Tin Whistle; 2");
    EXPECT_EQ(find<QPushButton>("Command1_3")->accessibleDescription(), "");
}

TEST_F(PlayerWindowAccessibility, TabGoesThroughTheButtonsInTheFormsOrder) {
    QStringList order;
    QWidget* widget = find<QPushButton>("Command2");
    do {
        if (widget->objectName().startsWith("Command") && widget->objectName() != "Command1_0")
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != find<QPushButton>("Command2"));
    QStringList expected{"Command2", "Command3", "Command4"};
    for (int i = 1; i <= kMaxTracks; ++i) expected << QString("Command1_%1").arg(i);
    EXPECT_EQ(order, expected);

    // The colour bar comes after the track buttons; the cover takes no focus.
    auto* bar = find<PictureBox>("Picture1");
    EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(find<PictureBox>("Picture2")->focusPolicy(), Qt::NoFocus);
    // Playing a list of one: Tab from the one track button left goes to the bar.
    window.findChild<QAction*>("resjust_2")->trigger();
    find<QPushButton>("Command1_3")->click();
    find<QPushButton>("Command4")->click();
    find<QPushButton>("Command1_1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find<QPushButton>("Command1_1"), Qt::Key_Tab);
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget(), bar) << window.focusWidget()->objectName().toStdString();
}

// The notices say what the player did where no focused control does.
TEST_F(PlayerWindowAccessibility, TheNoticesSayWhatPlays) {
    const Notice& notice = window.notice();
    EXPECT_EQ(Accessible(const_cast<Notice*>(&notice))->role(), QAccessible::Notification);
    find<QPushButton>("Command4")->click();
    EXPECT_EQ(notice.last(), "Playing track 1, Morning Bells");
    window.findChild<QAction*>("cdpause")->trigger();
    EXPECT_EQ(notice.last(), "Paused");
    const int told = notice.told();
    tick();
    EXPECT_EQ(notice.told(), told);  // a tick that changes nothing says nothing
    window.findChild<QAction*>("cdpause")->trigger();
    EXPECT_EQ(notice.last(), "Resumed");
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace vantor
