// SPDX-License-Identifier: GPL-3.0-or-later
// The player window against its control table, track-button grid and menu table, at 96 dpi
// (15 twips per pixel), offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "fakes/StandInPlayer.h"
#include "fakes/TestApplication.h"
#include "fakes/WindowPrinters.h"
#include "player/window/PictureBox.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

// Compares a freshly built player window with tables of expected values written out by hand, then
// checks pixels of the painted result. Widgets are looked up by object name and checked for
// geometry, text and visibility, and the menu bar is walked entry by entry. The drawing tests
// write into the player's VantorForm, call window.draw() and examine grabbed images. The fixture
// builds a new player and window for each test, so form changes in one test do not reach the next.
// The two tests that check the window's geometry first assert 96 dpi, since their pixel figures
// hold only there.
enum class Kind { Label, Button, Picture, Line };

// Rows are filled by position, so a new field belongs at the end with a default. An empty geometry
// still carries a place: {32, 24, 0, 0} is checked for its corner at (32, 24).
struct Expected {
    QString name;
    Kind kind;
    QRect geometry;  // pixels in the parent; an empty size: sized to its caption
    QString caption;
    bool visible;
    // Read for labels only. The line rows pass {} here just to reach the colour after it.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor colour = {};  // lines only
};

const Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
// The leading space is part of the caption and is compared with it.
const QString kNoDisc = " There is no audio CD in your drive or another CD player is on";

// Every row must be a direct child of the central widget, which is why Picture2, a child of
// Picture1's inside area, has no row and is checked in a test of its own.
std::vector<Expected> ExpectedControls() {
    std::vector<Expected> controls = {
        {"Picture1", Kind::Picture, {0, 0, 417, 9}, "", true},
        {"Line1_0", Kind::Line, {24, 20, 1, 21}, "", true, {}, Qt::black},
        {"Line1_1", Kind::Line, {392, 20, 1, 21}, "", true, {}, Qt::white},
        {"Line1_2", Kind::Line, {24, 20, 368, 1}, "", true, {}, Qt::black},
        {"Line1_3", Kind::Line, {24, 40, 368, 1}, "", true, {}, Qt::white},
        {"Label1", Kind::Label, {32, 24, 0, 0}, "Playing track", true},
        {"Label8", Kind::Label, {112, 24, 17, 17}, "15", true},
        {"Label9", Kind::Label, {144, 24, 49, 17}, "", true, kCentred},
        {"Label3", Kind::Label, {200, 24, 49, 17}, "", true, kCentred},
        {"Label7", Kind::Label, {256, 24, 129, 17}, "", true},
        {"Label6", Kind::Label, {32, 24, 0, 0}, kNoDisc, false},
        {"Label10", Kind::Label, {32, 45, 369, 41}, "", false},
        {"Label2", Kind::Label, {32, 48, 337, 17}, "", false},
        {"Command2", Kind::Button, {352, 72, 57, 33}, "Clear", true},
        {"Command3", Kind::Button, {352, 112, 57, 33}, "<", true},
        {"Command4", Kind::Button, {352, 152, 57, 33}, "Play", true},
        {"Command1_0", Kind::Button, {0, 467, 41, 33}, "", false},
        {"Label4", Kind::Label, {192, 264, 97, 17}, "FF", false},
        {"Label5", Kind::Label, {88, 264, 81, 17}, "", false},
        {"Label11", Kind::Label, {96, 280, 73, 17}, "", false},
        {"Label12", Kind::Label, {192, 280, 105, 17}, "0", false},
    };
    // Six rows of track buttons: 8, 8, 8, 8, 10 and 10, 40 pixels apart.
    const struct {
        // The track numbers first and last are both inclusive. Command1_0 is not on the grid and
        // has its own row above.
        int top, first, last;
    } rows[] = {{72, 1, 8},    {104, 9, 16},  {136, 17, 24},
                {168, 25, 32}, {200, 33, 42}, {232, 43, 52}};
    for (const auto& row : rows) {
        for (int i = row.first; i <= row.last; ++i) {
            // The column count restarts in each row: button 12, in the row from 9 to 16, gets x =
            // 16 + 40 * 3 = 136 and y = 104.
            controls.push_back({QString("Command1_%1").arg(i),
                                Kind::Button,
                                {16 + 40 * (i - row.first), row.top, 33, 25},
                                "",
                                false});
        }
    }
    return controls;
}

class PlayerWindowLayout : public ::testing::Test {
protected:
    // The window must be shown before a test looks at it: isVisible() is false for the children of
    // a window that is not shown, so the visible column would fail.
    PlayerWindowLayout() { window.show(); }

    // The search goes through all descendants, so it also finds Picture2 inside Picture1. It gives
    // null when no widget has the name.
    QWidget* control(const QString& name) const { return window.findChild<QWidget*>(name); }

    // Members are built in the order they are declared, and Qt needs its application object before
    // the first widget, so this one stays ahead of window.
    QApplication& application = TestApplication();
    StandInPlayer player{{}};
    // Built from player.vantor, so it stays below player: it is then created after it and
    // destroyed before it.
    VantorWindow window{player.vantor, {}};
};

TEST_F(PlayerWindowLayout, FormIsPlacedSizedAndCaptioned) {
    ASSERT_EQ(window.logicalDpiX(), 96) << "the expected geometry is for 96 dpi";
    EXPECT_EQ(window.objectName(), "vantor");
    EXPECT_EQ(window.windowTitle(), " CD - Vantor ");
    EXPECT_EQ(window.pos(), QPoint(79, 97));
    // The height covers y 0 to 263, so the controls placed at y = 264 and below, such as Label4
    // and Command1_0, start past the bottom edge.
    EXPECT_EQ(window.centralWidget()->size(), QSize(418, 264));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(window.palette().color(QPalette::WindowText), QColor(Qt::black));
    // Sizable: nothing pins the size.
    EXPECT_NE(window.minimumSize(), window.maximumSize());

    // findChild matches type and name together, so a timer under another name gives null. The
    // assert then stops the test before the pointer is used.
    const QTimer* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(PlayerWindowLayout, EveryControlMatchesTheTable) {
    ASSERT_EQ(window.logicalDpiX(), 96);
    QWidget* client = window.centralWidget();
    for (const Expected& expected : ExpectedControls()) {
        SCOPED_TRACE(expected.name.toStdString());
        QWidget* widget = control(expected.name);
        // A failed ASSERT leaves the whole test, so the rows after a missing control go unchecked.
        // The EXPECT lines below carry on, and the trace above names the row they belong to.
        ASSERT_NE(widget, nullptr);
        // The table's positions are relative to the parent, so they mean what they say only if
        // that parent is the central widget.
        EXPECT_EQ(widget->parentWidget(), client);
        // A zero width or height counts as empty. Label1 and Label6 are such rows, and for them
        // only the top left corner is compared here.
        if (expected.geometry.isEmpty()) {
            EXPECT_EQ(widget->pos(), expected.geometry.topLeft());
        } else {
            EXPECT_EQ(widget->geometry(), expected.geometry);
        }
        // A widget that another one covers still counts as visible, so this does not show that it
        // can be seen. The pixel tests below look at that.
        EXPECT_EQ(widget->isVisible(), expected.visible);

        // QFontInfo describes the font Qt really found, while widget->font() is the one asked for.
        // Weight and family are therefore read from the first and the size from the second: 8.25
        // points are 11 pixels at 96 dpi. Either family is accepted.
        const QFontInfo font(widget->font());
        EXPECT_TRUE(font.bold());
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 8.25);
        EXPECT_TRUE(font.family() == "Liberation Sans" || font.family() == "DejaVu Sans")
            << font.family().toStdString();

        switch (expected.kind) {
            case Kind::Label: {
                auto* label = qobject_cast<QLabel*>(widget);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), expected.caption);
                // With Qt's default, AutoText, a caption that looks like markup would be rendered
                // as rich text instead of being shown as it stands.
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_EQ(label->alignment(), expected.alignment);
                // Of the two rows with an empty geometry this covers Label1. Label6 starts hidden,
                // and its size is not compared.
                if (expected.geometry.isEmpty() && expected.visible) {
                    // Sized to its caption: the whole caption fits on one line.
                    EXPECT_EQ(widget->size(), label->sizeHint());
                    EXPECT_GE(widget->width(),
                              label->fontMetrics().horizontalAdvance(expected.caption));
                }
                break;
            }
            case Kind::Button: {
                auto* button = qobject_cast<QPushButton*>(widget);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), expected.caption);
                EXPECT_FALSE(button->isDefault());
                break;
            }
            case Kind::Picture:
                EXPECT_NE(qobject_cast<PictureBox*>(widget), nullptr);
                break;
            case Kind::Line:
                // A line is a plain widget one pixel thick, filled with its Window colour. The
                // palette entry alone paints nothing unless the background is filled too, so both
                // are checked.
                EXPECT_EQ(widget->palette().color(QPalette::Window), expected.colour);
                EXPECT_TRUE(widget->autoFillBackground());
                break;
        }
    }
}

// Picture1 shows the bar unscaled from inside its 2-pixel sunken border; the grey cover Picture2
// sits in that inside area, at first just past its right end.
TEST_F(PlayerWindowLayout, ColourBarAndCoverSitInsidePicture1) {
    auto* picture1 = qobject_cast<PictureBox*>(control("Picture1"));
    auto* picture2 = qobject_cast<PictureBox*>(control("Picture2"));
    ASSERT_NE(picture1, nullptr);
    ASSERT_NE(picture2, nullptr);
    // Picture1 is 417 by 9, and 2 pixels of border on each side leave 413 by 5.
    EXPECT_EQ(picture1->inside()->geometry(), QRect(2, 2, 413, 5));
    EXPECT_EQ(picture2->parentWidget(), picture1->inside());
    // The position counts from the inside area, whose last column is 412, so at x = 416 no part of
    // the cover is in view.
    EXPECT_EQ(picture2->geometry(), QRect(416, 0, 417, 25));
    EXPECT_EQ(picture2->frameStyle(), QFrame::NoFrame);

    const QImage shot = picture1->grab().toImage();
    // The columns are those of the bar itself, each inside a stretch of one colour. They also show
    // that it is not scaled: a bar of 576 columns squeezed into 413 would show its column 551, a
    // pink one, at column 395.
    const struct {
        int column;
        QColor colour;
    } seen[] = {{0, QColor(255, 0, 0)},   {35, QColor(255, 0, 0)},    {114, QColor(255, 255, 0)},
                {200, QColor(0, 255, 0)}, {291, QColor(0, 255, 255)}, {395, QColor(0, 0, 255)}};
    for (const auto& [column, colour] : seen) {
        for (int row = 0; row < 5; ++row) {
            // Adding 2 steps over the border, from the bar's own columns and rows to those of the
            // grabbed Picture1.
            EXPECT_EQ(shot.pixelColor(2 + column, 2 + row), colour) << column << "," << row;
        }
    }
}

TEST_F(PlayerWindowLayout, CoverHidesTheBarFromItsLeftEdge) {
    player.vantor.form().Picture2Left = 3000;  // 200 pixels
    // The change is made in the form, and draw() brings the widgets in line with it, so it has to
    // run before the position is read and the picture taken.
    window.draw();
    auto* picture1 = qobject_cast<PictureBox*>(control("Picture1"));
    ASSERT_NE(picture1, nullptr);
    EXPECT_EQ(control("Picture2")->x(), 200);
    const QImage shot = picture1->grab().toImage();
    // Column 199 is the last one left of the cover, 200 the first one under it and 412 the last of
    // the inside area. Checking both sides of the edge catches a cover that is off by one pixel.
    EXPECT_EQ(shot.pixelColor(2 + 199, 3), QColor(0, 255, 0));  // column 199: green
    EXPECT_EQ(shot.pixelColor(2 + 200, 3), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(2 + 412, 3), QColor(192, 192, 192));
    // The border stays drawn over the cover's overhang.
    EXPECT_NE(shot.pixelColor(416, 4), QColor(192, 192, 192));
}

// Where two labels share a place, the one on top hides the other entirely: the no-disc message
// stands in for the display, the remaining-time line (while playing) for the play list text.
TEST_F(PlayerWindowLayout, LabelOnTopHidesTheLabelBeneath) {
    const struct {
        // Pointers to members name a control without tying the table to one form object, so the
        // same lambda can set either label of a case.
        Control VantorForm::*top;
        const char* topName;
        std::string topCaption;
        Control VantorForm::*beneath;
        std::string beneathCaption;
    } cases[] = {
        {&VantorForm::Label6, "Label6", std::string(kNoDiscMessage), &VantorForm::Label8, "15"},
        {&VantorForm::Label6, "Label6", std::string(kNoDiscMessage), &VantorForm::Label3, "3:05"},
        {&VantorForm::Label10, "Label10", "  Total time for all songs after this one  3:00",
         &VantorForm::Label2, "  7-12- 3"},
    };
    VantorForm& form = player.vantor.form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topName);
        // Sets both labels, draws, and grabs only the area of the top one. The area is read after
        // draw(), when a label sized to its caption has the size for the caption just set.
        const auto shoot = [&](bool topVisible, const std::string& beneathCaption) {
            form.*c.top = {c.topCaption, topVisible};
            form.*c.beneath = {beneathCaption, true};
            window.draw();
            return window.centralWidget()->grab(control(c.topName)->geometry()).toImage();
        };
        // With the top label shown, the picture must be the same whether or not there is text
        // beneath. A single differing pixel would mean that the lower text shows through.
        EXPECT_EQ(shoot(true, c.beneathCaption), shoot(true, ""));
        // Without the top label the text beneath would show there.
        EXPECT_NE(shoot(false, c.beneathCaption), shoot(false, ""));
        // Puts each caption and visibility back to its initial value, so that the labels set in
        // this case do not turn up in the pictures of the next.
        form = VantorForm{};
    }
}

// The sunken frame stays whole where the display labels reach over its bottom edge.
TEST_F(PlayerWindowLayout, FrameLinesStayWholeOverTheLabels) {
    VantorForm& form = player.vantor.form();
    // Label9 and Label3 start at y = 24 and are 17 high, so their last row is y = 40, the row of
    // the bottom line. The line stays whole only if the labels do not paint over it.
    form.Label9.caption = "1:23";
    form.Label3.caption = "3:05";
    window.draw();
    const QImage shot = window.centralWidget()->grab().toImage();
    // The corners are left out because lines of different colours meet there: at (24, 40) the
    // black left edge and the white bottom edge overlap. ASSERT stops at the first bad pixel
    // instead of reporting up to 367 of them.
    for (int x = 25; x < 392; ++x) {
        ASSERT_EQ(shot.pixelColor(x, 20), QColor(Qt::black)) << "top edge at " << x;
        ASSERT_EQ(shot.pixelColor(x, 40), QColor(Qt::white)) << "bottom edge at " << x;
    }
    for (int y = 21; y < 40; ++y) {
        ASSERT_EQ(shot.pixelColor(24, y), QColor(Qt::black)) << "left edge at " << y;
        ASSERT_EQ(shot.pixelColor(392, y), QColor(Qt::white)) << "right edge at " << y;
    }
}

// The defaults describe a plain, enabled command. Fields are given by position, so a row that sets
// submenu or enabled has to fill in the shortcut before it, with {} for none.
struct ExpectedItem {
    QString name;
    QString caption;  // "-": a separator
    QKeySequence shortcut = {};
    bool submenu = false;
    bool enabled = true;  // a window without a disc chooser cannot act on a disc
};

struct ExpectedMenu {
    QString name;
    QString caption;
    std::vector<ExpectedItem> items;  // none: a command on the menu bar itself
};

TEST_F(PlayerWindowLayout, MenuBarMatchesTheMenuTable) {
    const std::vector<ExpectedMenu> menus = {
        {"cdply", "Play", {}},
        {"cdset",
         "&Reset",
         {{"resjust_0", "Reset just for playing now"},
          {"resjust_1", "-"},
          {"resjust_2", "Reset saved song preferences"}}},
        {"cdpause", "&Pause", {}},
        {"cdstop", "&Stop", {}},
        {"ext", "E&xit", {}},
        {"tr",
         "&Trax",
         {{"spanfill", "&Spanfill"},
          {"discSeparator", "-"},
          {"openImage", "&Open disc image...", QKeySequence("Ctrl+O"), false, false},
          {"recentDiscs", "&Recent discs", {}, true, false},
          {"drive", "&Drive", {}, true, false},
          {"eject", "&Eject", QKeySequence("Ctrl+E"), false, false},
          {"titlesSeparator", "-"},
          {"titles", "&Titles..."},
          {"lookup", "&Look up titles online"}}},
        {"cdname",
         "&Help",
         {{"help", "You really need help?", QKeySequence(Qt::Key_F1)},
          {"anoc", "Announcing..."},
          {"zx", "-"},
          {"abt", "About..."}}},
    };
    // What holds for each action in a new window: visible and not checked. Entries on the bar
    // itself are expected to be enabled, so only the items inside a menu pass a value of their
    // own.
    const auto checkFresh = [](const QAction* action, bool enabled = true) {
        EXPECT_EQ(action->isEnabled(), enabled);
        EXPECT_TRUE(action->isVisible());
        EXPECT_FALSE(action->isChecked());
    };

    const QList<QAction*> bar = window.menuBar()->actions();
    // The sizes must agree before the loop, which uses one index for both lists. Qt counts with
    // the signed qsizetype and std::vector with an unsigned type, hence the casts.
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const ExpectedMenu& expected = menus[m];
        SCOPED_TRACE(expected.name.toStdString());
        const QAction* action = bar[qsizetype(m)];
        EXPECT_EQ(action->objectName(), expected.name);
        EXPECT_EQ(action->text(), expected.caption);
        EXPECT_TRUE(action->shortcut().isEmpty());
        checkFresh(action);
        if (expected.items.empty()) {
            // A command on the bar has no menu at all, which is different from having an empty
            // one.
            EXPECT_EQ(action->menu(), nullptr);
            continue;
        }
        ASSERT_NE(action->menu(), nullptr);
        const QList<QAction*> items = action->menu()->actions();
        ASSERT_EQ(items.size(), qsizetype(expected.items.size()));
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            const ExpectedItem& item = expected.items[i];
            SCOPED_TRACE(item.name.toStdString());
            const QAction* actual = items[qsizetype(i)];
            EXPECT_EQ(actual->objectName(), item.name);
            // Separators are actions too, with names of their own, and count towards the size
            // checked above. The "-" is only this table's mark for them, so their text is not
            // compared.
            EXPECT_EQ(actual->isSeparator(), item.caption == "-");
            if (item.caption != "-") {
                EXPECT_EQ(actual->text(), item.caption);
            }
            // Only the presence of a submenu is checked, not what is in it.
            EXPECT_EQ(actual->menu() != nullptr, item.submenu);
            EXPECT_EQ(actual->shortcut(), item.shortcut);
            checkFresh(actual, item.enabled);
        }
    }
}

}  // namespace
}  // namespace vantor
