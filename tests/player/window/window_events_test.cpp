// SPDX-License-Identifier: GPL-3.0-or-later
// Each event of the player window reaches its handler, with the arguments the handler expects,
// and the window shows the form state the handler left.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "fakes/StandInPlayer.h"
#include "fakes/TestApplication.h"
#include "fakes/WindowPrinters.h"
#include "player/window/PictureBox.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

// Shows the window over a form on which FormLoad has not run, so a test that needs the device open
// or the disc's buttons filled calls it itself. The members are public because the routing cases
// reach them from plain lambdas through a reference to the fixture.
class PlayerWindowEvents : public ::testing::Test {
public:
    PlayerWindowEvents() {
        window.show();
        // A widget reports hasFocus() only in the active window, and the focus and keyboard tests
        // below depend on it.
        QApplication::setActiveWindow(&window);
    }

    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. A
    // wrong name is therefore reported and null still goes back to the caller.
    template <class T = QWidget>
    T* find(const char* name) const {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    // The widget within the picture that takes the mouse. Presses are sent to it directly, so
    // their points count from its own left edge.
    QWidget* inside(const char* picture) const { return find<PictureBox>(picture)->inside(); }

    // Looks for an exact match anywhere in the log, so a handler may send other commands before or
    // after the expected one.
    bool sent(const std::string& command) const {
        const auto commands = player.channel.commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    // The order of these members matters: widgets need the application to exist first, and the
    // window refers to player.vantor, so it is built after the player and destroyed before it.
    QApplication& application = TestApplication();
    StandInPlayer player{TracksOfSeconds({240, 180, 200})};
    int plannerOpened = 0;
    VantorWindow window{player.vantor, [this] { ++plannerOpened; }};
};

// One event and what must come of it. An unset arrange leaves the form as constructed. An unset
// expectedBoxTitle means that no box may appear, while a set one must equal the title of the first
// box shown.
struct RoutingCase {
    const char* event;
    std::function<void(VantorForm&)> arrange;  // form state before the event, then drawn
    std::function<void(PlayerWindowEvents&)> act;
    std::string expectedCommand;  // empty: none expected
    std::optional<std::string> expectedBoxTitle;
};

// Found by GoogleTest through the argument's namespace, so that a failing case is printed by its
// event and not as raw bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.event;
}

// Adds the parameter to the shared fixture, so the TEST_P cases and the plain TEST_F tests run on
// the same setup.
class PlayerWindowRouting : public PlayerWindowEvents,
                            public ::testing::WithParamInterface<RoutingCase> {};

// A track window of 6255000 ms over the bar's 6255 twips: the seek target in ms is the click's
// x in twips times 1000.
void PlayingWithTrackWindow(VantorForm& form) {
    // The same captions that a click on Command4 leaves. Only the form is changed here: no play
    // command is sent and the drive stays as it was.
    form.Command2.caption = "Forward";
    form.Command3.caption = "Rewind";
    form.Label12.set("0");
    form.Label4.set("6255000");
}

const RoutingCase kRoutingCases[] = {
    {"Command4 click plays",
     {},
     [](PlayerWindowEvents& t) { t.find<QPushButton>("Command4")->click(); },
     "play cd",
     std::nullopt},
    {"cdply plays",
     {},
     [](PlayerWindowEvents& t) { t.action("cdply")->trigger(); },
     "play cd",
     std::nullopt},
    {"cdpause pauses",
     {},
     [](PlayerWindowEvents& t) { t.action("cdpause")->trigger(); },
     "pause cd",
     std::nullopt},
    {"cdstop stops",
     {},
     [](PlayerWindowEvents& t) { t.action("cdstop")->trigger(); },
     "stop cd",
     std::nullopt},
    {"Picture1 mouse-down seeks at its x (100 px = 1500 twips)", PlayingWithTrackWindow,
     [](PlayerWindowEvents& t) {
         // At 15 twips to the pixel, 100 px is 1500 twips, and 1500 / 6255 of the 6255000 ms
         // window is 1500000 ms.
         QTest::mousePress(t.inside("Picture1"), Qt::LeftButton, {}, QPoint(100, 2));
     },
     "seek cd to 1500000", std::nullopt},
    {"Picture2 mouse-down seeks at its own x plus its left edge",
     [](VantorForm& form) {
         PlayingWithTrackWindow(form);
         // In twips, so the draw before the event puts the cover's left edge 200 px along the bar.
         form.Picture2Left = 3000;
     },
     [](PlayerWindowEvents& t) {
         // The press is 10 px into the cover, which is 150 twips. Added to the left edge of 3000
         // that makes 3150 twips, hence 3150000 ms. Without the edge the seek would go to 150000.
         QTest::mousePress(t.inside("Picture2"), Qt::LeftButton, {}, QPoint(10, 2));
     },
     "seek cd to 3150000", std::nullopt},
    {"Timer1 ticks the monitor",
     {},
     [](PlayerWindowEvents& t) {
         // Emits the timer's signal by hand. With a direct connection the call runs at once,
         // without waiting for the interval.
         QMetaObject::invokeMethod(t.find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
     },
     "status cd length",
     std::nullopt},
    {"Command2 hint while playing", PlayingWithTrackWindow,
     [](PlayerWindowEvents& t) { t.find<QPushButton>("Command2")->click(); }, "",
     "New improvement"},
    {"Command3 hint while playing", PlayingWithTrackWindow,
     [](PlayerWindowEvents& t) { t.find<QPushButton>("Command3")->click(); }, "",
     "New improvement"},
    {"help item",
     {},
     [](PlayerWindowEvents& t) { t.action("help")->trigger(); },
     "",
     "No experience necessary"},
    {"F1 is help",
     {},
     [](PlayerWindowEvents& t) { QTest::keyClick(&t.window, Qt::Key_F1); },
     "",
     "No experience necessary"},
    {"abt item", {}, [](PlayerWindowEvents& t) { t.action("abt")->trigger(); }, "", ""},
};

TEST_P(PlayerWindowRouting, EventReachesItsHandler) {
    const RoutingCase& c = GetParam();
    // Calling an empty std::function throws, and many cases have nothing to arrange.
    if (c.arrange)
        c.arrange(player.vantor.form());
    // Carries the arranged state to the widgets before the event. The log is cleared after that,
    // so only commands sent from the event onwards can satisfy the check.
    window.draw();
    player.channel.clear();
    c.act(*this);
    if (!c.expectedCommand.empty()) {
        EXPECT_TRUE(sent(c.expectedCommand))
            << "commands sent: " << ::testing::PrintToString(player.channel.commands());
    }
    if (c.expectedBoxTitle) {
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(player.boxes.shown.empty());
        EXPECT_EQ(player.boxes.shown.front().title, *c.expectedBoxTitle);
    } else {
        EXPECT_TRUE(player.boxes.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(, PlayerWindowRouting, ::testing::ValuesIn(kRoutingCases),
                         [](const auto& test) {
                             // Test names may hold no spaces or punctuation, so "F1 is help"
                             // becomes "F1ishelp". Names must also be unique: two events that
                             // differ only in the dropped characters would clash.
                             std::string name;
                             for (const char* p = test.param.event; *p; ++p) {
                                 // The cast keeps a negative char out of isalnum, where it would
                                 // be undefined.
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

// The test never calls draw() itself: the window has to redraw after each handler. The second
// cdpause must bring the first caption back.
TEST_F(PlayerWindowEvents, WindowShowsWhatTheHandlerLeft) {
    find<QPushButton>("Command4")->click();
    EXPECT_FALSE(find<QPushButton>("Command4")->isVisible());
    EXPECT_EQ(find<QPushButton>("Command2")->text(), "Forward");
    EXPECT_EQ(find<QPushButton>("Command3")->text(), "Rewind");
    EXPECT_TRUE(find<QLabel>("Label1")->isVisible());

    action("cdpause")->trigger();
    EXPECT_EQ(action("cdpause")->text(), "&Resume");
    action("cdpause")->trigger();
    EXPECT_EQ(action("cdpause")->text(), "&Pause");
}

TEST_F(PlayerWindowEvents, NoDiscMessageCarriesTheReasonAsItsTooltip) {
    const auto tick = [this] {
        QMetaObject::invokeMethod(find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
    };
    player.vantor.FormLoad();  // the device open, as the program has it before any tick
    player.disc.remove();
    tick();  // the monitor sees the disc go
    auto* message = find<QLabel>("Label6");
    ASSERT_TRUE(message->isVisible());
    // Checked twice: against the form, to show that the window passes the reason on, and against
    // the literal text, to pin the wording.
    EXPECT_EQ(message->toolTip().toStdString(), player.vantor.form().noDiscReason);
    EXPECT_EQ(message->toolTip().toStdString(),
              "There is no readable audio disc in the drive: the drive is empty");
    EXPECT_EQ(message->accessibleDescription(), message->toolTip());

    // A readable disc must clear the tooltip as well as hide the message, or the old reason would
    // linger on the label.
    player.disc.insert(TracksOfSeconds({60}));
    tick();
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(message->toolTip(), "");
}

TEST_F(PlayerWindowEvents, ResetItemsPassTheirIndex) {
    for (int index : {0, 2}) {
        // A value neither item passes, so the check holds only if the handler really wrote its
        // index.
        player.vantor.state().SaveMode = -1;
        action(index == 0 ? "resjust_0" : "resjust_2")->trigger();
        EXPECT_EQ(player.vantor.state().SaveMode, index);
        EXPECT_TRUE(find<QLabel>("Label2")->isVisible());
    }
}

TEST_F(PlayerWindowEvents, TrackButtonClickPassesItsIndexAndBecomesDefault) {
    VantorForm& form = player.vantor.form();
    // The disc has three tracks, so buttons 7 and 52 are switched on in the form by hand. They
    // cover a one-digit and a two-digit index.
    for (int i : {7, 52}) {
        form.Command1[i] = {std::to_string(i), true};
    }
    form.Label2.visible = true;
    window.draw();

    find<QPushButton>("Command1_7")->click();
    EXPECT_EQ(form.defaultButton, 7);
    EXPECT_TRUE(find<QPushButton>("Command1_7")->isDefault());
    find<QPushButton>("Command1_52")->click();
    EXPECT_FALSE(find<QPushButton>("Command1_7")->isDefault());
    EXPECT_TRUE(find<QPushButton>("Command1_52")->isDefault());
    // Each number is right-aligned in two places, after a space for the first entry and a dash for
    // later ones: "  7", then "-52".
    EXPECT_EQ(find<QLabel>("Label2")->text(), "  7-52");
}

// The focus gives a track button the default look and takes it from the one that loses it; the
// next draw, or the next tick even one that changes nothing, puts the look back on the form's
// default button alone, however often that happens.
TEST_F(PlayerWindowEvents, DefaultLookFollowsTheFormAfterTheFocusMoves) {
    player.vantor.FormLoad();  // the disc's buttons shown, and a tick then only looks
    VantorForm& form = player.vantor.form();
    form.defaultButton = 3;
    window.draw();
    auto* three = find<QPushButton>("Command1_3");
    auto* two = find<QPushButton>("Command1_2");
    const std::pair<const char*, std::function<void()>> redraws[] = {
        {"a draw", [this] { window.draw(); }},
        {"an idle tick",
         [this] {
             QMetaObject::invokeMethod(find<QTimer>("Timer1"), "timeout", Qt::DirectConnection);
         }},
    };
    // The second round starts from what the first left, so a redraw that restores the look only
    // once would fail.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [what, redraw] : redraws) {
            SCOPED_TRACE(what);
            // Every pass ends with the focus on button 2, and focusing a widget that already has
            // it does nothing. Moving away first makes the next line a real change of focus.
            find<QPushButton>("Command4")->setFocus(Qt::TabFocusReason);
            two->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(two->hasFocus());
            ASSERT_TRUE(two->isDefault());  // the toolkit's own doing
            redraw();
            EXPECT_FALSE(two->isDefault());
            EXPECT_TRUE(three->isDefault());

            three->setFocus(Qt::TabFocusReason);
            two->setFocus(Qt::TabFocusReason);  // the default button loses the focus
            // Confirms that the look was really lost, otherwise the redraw would have nothing to
            // restore and the checks after it would prove nothing.
            ASSERT_FALSE(three->isDefault());
            redraw();
            EXPECT_TRUE(three->isDefault());
            EXPECT_FALSE(two->isDefault());
            // Moving the focus alters only the widgets' look, never the form's own choice.
            EXPECT_EQ(form.defaultButton, 3);
        }
    }
}

TEST_F(PlayerWindowEvents, EnterPressesTheDefaultButton) {
    VantorForm& form = player.vantor.form();
    form.Command1[3] = {"3", true};
    form.Label2.visible = true;
    form.defaultButton = 3;
    window.draw();
    // Puts the focus on the window itself, so Return is not simply handled by a focused button and
    // has to find the form's default one.
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(find<QLabel>("Label2")->text(), "  3");
}

TEST_F(PlayerWindowEvents, SpanfillOpensThePlanner) {
    action("spanfill")->trigger();
    EXPECT_EQ(plannerOpened, 1);
}

// A cover edge no widget can take (from a track window that makes no sense) is held far off on
// its side, and one that is not a number puts the cover at the left; neither is passed on as an
// undefined conversion.
TEST_F(PlayerWindowEvents, CoverEdgeOutOfAnyRangeIsHeldInRange) {
    // hidden means that the cover lies wholly past the bar's right end, leaving all of the bar
    // uncovered. 1e300 is finite but far beyond int, so it needs the same care as infinity.
    const struct {
        double left;
        bool hidden;
    } cases[] = {{1e300, true},
                 {std::numeric_limits<double>::infinity(), true},
                 {-std::numeric_limits<double>::infinity(), false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        player.vantor.form().Picture2Left = c.left;
        window.draw();
        const int x = find<QWidget>("Picture2")->x();
        // Tells only the right side from the rest: minus infinity, held far to the left, and NaN,
        // put at the left edge, both count as not hidden.
        EXPECT_EQ(x >= inside("Picture1")->width(), c.hidden) << c.left << " drew at " << x;
    }
}

}  // namespace
}  // namespace vantor
