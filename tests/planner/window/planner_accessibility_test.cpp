// SPDX-License-Identifier: GPL-3.0-or-later
// Spanfill as an assistive tool sees it through Qt's accessibility interfaces, headless, and its
// menu item that plans from the player's disc.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>

#include "common/DiscTracks.h"
#include "fakes/AccessibleTree.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/TestApplication.h"
#include "planner/window/PlannerWindow.h"

namespace vantor {
namespace {

// A fake disc with two tracks feeds a planner window whose dialogs are fakes too, and the tests
// read the result back through Qt's accessibility interfaces and the widgets themselves. The
// fixture opens the window; addFromDisc then triggers the menu item, which puts both tracks in the
// list and changes the totals. The tracks last 124 and 61 seconds, so they read as 2:04 and 1:01
// and add up to 3:05. The second has an empty title, which covers how a nameless track is read
// out.
struct TwoTracks : DiscTracks {
    std::vector<DiscTrack> tracks() const override { return {{124, "Yesterday"}, {61, ""}}; }
};

class PlannerAccessibility : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so planner already exists when
    // TestApplication() is called. The form is fetched after open().
    PlannerAccessibility() {
        TestApplication();
        planner.open();
        form = planner.form();
    }

    template <typename Widget>
    Widget* find(const char* name) {
        auto* widget = form->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QAccessibleInterface* Accessible(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    void addFromDisc() { form->findChild<QAction*>("fromdisc")->trigger(); }

    // The disc and the dialogs are declared before planner because its initializer uses them; they
    // are also destroyed after it.
    TwoTracks disc;
    FakePlannerDialogs dialogs;
    PlannerWindow planner{dialogs.all(), "unused-spanfill.txt", disc};
    QWidget* form = nullptr;
};

TEST_F(PlannerAccessibility, EveryControlHasANameThatSaysWhatItIs) {
    addFromDisc();  // list items too
    const QStringList unnamed = UnnamedControls(Accessible(form));
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();

    QAccessibleInterface* entry = Accessible(find<QLineEdit>("Text1"));
    EXPECT_EQ(entry->role(), QAccessible::EditableText);
    EXPECT_EQ(entry->text(QAccessible::Name), "Time and track name");
}

TEST_F(PlannerAccessibility, TheTotalsAndTheListAreReadAsText) {
    // Each value is named by itself and labelled by its caption, so each is said once.
    const auto said = [this](const char* name) {
        QAccessibleInterface* label = Accessible(find<QLabel>(name));
        // Asking for the Label relation gives the objects that label this one, here the caption.
        // The caption's name, a space, the value's own name and its description are joined, so
        // "Total time so far:" and "0:00" give "Total time so far: 0:00". A caption repeated in
        // the name or the description would show up as extra text.
        const auto labels = label->relations(QAccessible::Label);
        QString text;
        for (const auto& [by, relation] : labels) text += by->text(QAccessible::Name) + " ";
        return text + label->text(QAccessible::Name) + label->text(QAccessible::Description);
    };
    EXPECT_EQ(said("Label5"), "Total time so far: 0:00");
    EXPECT_EQ(said("Label7"), "Time remaining: 45:00");
    EXPECT_EQ(said("Label8"), "Maximum time for tape side or CD 45");

    addFromDisc();
    EXPECT_EQ(said("Label5"), "Total time so far: 3:05");
    // 45:00 less 3:05 leaves 41:55.
    EXPECT_EQ(said("Label7"), "Time remaining: 41:55");
    QAccessibleInterface* list = Accessible(find<QListWidget>("List1"));
    EXPECT_EQ(list->text(QAccessible::Name), "Track list");
    EXPECT_EQ(list->text(QAccessible::Description), "2 entries");
    QStringList lines;
    for (int i = 0; i < list->childCount(); ++i) lines << list->child(i)->text(QAccessible::Name);
    // The accessible names drop the tabs of the list lines, and the empty title becomes
    // "untitled".
    EXPECT_EQ(lines, (QStringList{"2:04 Yesterday", "1:01 untitled"}));
    // What the list shows is the list line itself, tabs and all.
    EXPECT_EQ(find<QListWidget>("List1")->item(0)->text(), "\t2:04\tYesterday");
}

TEST_F(PlannerAccessibility, TabGoesThroughTheControlsInTheFormsOrder) {
    QStringList order;
    QWidget* widget = find<QLineEdit>("Text1");
    // The focus chain is a ring, so the walk ends when it is back at Text1. Testing at the end
    // lets Text1 itself be recorded first.
    do {
        // The chain also holds widgets that Tab does not stop at; the focus policy filters them
        // out.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != find<QLineEdit>("Text1"));
    EXPECT_EQ(order,
              (QStringList{"Text1", "Command1", "List1", "Command2", "Command3", "Command4"}));
}

TEST_F(PlannerAccessibility, TheMenuItemAddsTheDiscsTracksToTheWindow) {
    auto* item = form->findChild<QAction*>("fromdisc");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Add the &disc's tracks");
    addFromDisc();
    EXPECT_EQ(find<QListWidget>("List1")->count(), 2);
    EXPECT_EQ(find<QLabel>("Label5")->text(), "3:05");
    // An enabled undo shows that adding from the disc is a step that can be taken back.
    EXPECT_TRUE(form->findChild<QAction*>("undo")->isEnabled());
}

// The check item says that it is one and whether it is checked, as the menu shows it; the menus
// say that they open.
TEST_F(PlannerAccessibility, TheMenusTellTheirItemsStates) {
    auto* options = form->findChild<QMenu*>("opt");
    ASSERT_NE(options, nullptr);
    QAccessibleInterface* menu = Accessible(options);
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* delay = menu->child(0);
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->text(QAccessible::Name), "Figure 3 seconds between songs");
    EXPECT_EQ(delay->role(), QAccessible::CheckBox);
    EXPECT_TRUE(delay->state().checkable);
    EXPECT_FALSE(delay->state().checked);
    // The same interface is read before and after the trigger, so its state has to follow the
    // action and not be a copy from when it was queried.
    form->findChild<QAction*>("delay")->trigger();
    EXPECT_TRUE(delay->state().checked);
    EXPECT_EQ(menu->child(1)->role(), QAccessible::Separator);

    QAccessibleInterface* bar = Accessible(form->findChild<QMenuBar*>());
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* file = bar->child(0);
    EXPECT_EQ(file->text(QAccessible::Name), "File");
    EXPECT_TRUE(file->state().expandable);
    EXPECT_FALSE(file->state().expanded);
    EXPECT_EQ(file->childCount(), 1);
}

}  // namespace
}  // namespace vantor
