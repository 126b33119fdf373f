// SPDX-License-Identifier: GPL-3.0-or-later
// The Trax menu's disc items on the player window, offscreen, with a disc choice on a fake drive:
// their names and Alt letters, their keys, what is disabled, drops on the window, the drive list
// drawn as it changes and picking a drive.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "disc/CdioDisc.h"
#include "fakes/FakeCdio.h"
#include "fakes/FakeDiscMemory.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/PlaybackRig.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"
#include "player/remote/DiscChoice.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

// A device watch that the test trips by hand. Asking changed() clears the flag, so one setting
// reports one change and later ticks see none until the test sets it again.
struct FlagWatch : DeviceWatch {
    bool changed() override { return std::exchange(flag, false); }
    bool flag = false;
};

// The window and the choice wired as the program wires them: the choice runs its handlers as
// the window's events, and after every event it may redraw the disc items.
class DiscItemsWindow : public ::testing::Test {
protected:
    // An empty inUse stands for starting on a drive: the fake disc is then opened as "/dev/fake",
    // while the choice still gets the empty string. The table of contents is set before the disc
    // is opened.
    explicit DiscItemsWindow(std::string inUse = "") {
        cdio.state->toc = AudioToc({0, 300}, 900);
        disc = cdio.open(inUse.empty() ? "/dev/fake" : inUse);
        // Handlers go through window.run, so what the choice does ends in the window's handled
        // signal like any other event. The last callback only notes the path in changed, where the
        // tests read which disc was switched to.
        choice = std::make_unique<DiscChoice>(
            DiscChoice::Parts{
                rig.vantor, *disc, memory, dialogs, rig.boxes, listing, watch,
                [this](const std::function<void()>& handlers) { window.run(handlers); },
                [this](const std::string& path) { changed.push_back(path); }},
            std::move(inUse));
        window.setDiscChooser(choice.get());
        // The menus are redrawn only when afterEvent says something changed, so a test that alters
        // the drives needs an event, such as tick(), before it looks at them.
        QObject::connect(&window, &VantorWindow::handled, &window, [this] {
            if (choice->afterEvent(false))
                window.drawDiscMenus();
        });
        // Qt gives a shortcut with window context only to the active window, so without these two
        // calls the Ctrl+O and Ctrl+E tests would have no effect.
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The choice is declared after the window and so is destroyed before it; clearing the pointer
    // first keeps the window from holding one to a dead object.
    ~DiscItemsWindow() override { window.setDiscChooser(nullptr); }

    // ASSERT_NE needs a function returning void, so a wrong name is reported by EXPECT_NE and the
    // null pointer still goes back to the caller.
    QAction* action(const char* name) const {
        auto* found = window.findChild<QAction*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QMenu* menu(const char* name) const {
        auto* found = window.findChild<QMenu*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Fires the timer's signal by name, as timeout is private to QTimer. The direct connection
    // runs the slots before this returns, so no test waits for real time.
    void tick() const {
        QMetaObject::invokeMethod(window.findChild<QTimer*>("Timer1"), "timeout",
                                  Qt::DirectConnection);
    }
    // Changes only what the next listing will find. To make the window show it, set watch.flag and
    // call tick() afterwards.
    void setDrives(std::vector<std::pair<std::string, std::optional<DriveModel>>> drives) {
        std::lock_guard lock(cdio.state->mutex);
        cdio.state->drives = std::move(drives);
    }
    // The Drive submenu as it shows: each caption, "[x]" after the checked one.
    std::vector<std::string> driveItems() const {
        std::vector<std::string> items;
        for (const QAction* item : menu("drive")->actions())
            items.push_back(item->text().toStdString() + (item->isChecked() ? " [x]" : ""));
        return items;
    }

    // Members are built in this order: the QApplication has to exist before any widget, and the
    // choice comes last because it is given the ones above.
    QApplication& application = TestApplication();
    PlaybackRig rig{{30, 20}};
    FakeCdio cdio;
    std::shared_ptr<CdioDisc> disc;
    FakeDiscMemory memory;
    FakePlannerDialogs dialogs;
    FlagWatch watch;
    // The second function runs the listing's work at once on the calling thread, so a new drive
    // list is ready within the same tick.
    DriveListing listing{[state = cdio.state] { return std::make_unique<FakeCdio::Opener>(state); },
                         [](const std::function<void()>& work) { work(); }};
    std::vector<std::string> changed;
    VantorWindow window{rig.vantor, {}};
    std::unique_ptr<DiscChoice> choice;
};

// The same window, started on an image file instead of a drive.
class DiscItemsOnAnImage : public DiscItemsWindow {
protected:
    DiscItemsOnAnImage() : DiscItemsWindow("/music/disc.cue") {}
};

TEST_F(DiscItemsWindow, EachItemIsNamedForAScreenReaderAndHasItsOwnAltLetterInTrax) {
    // Reads the names through Qt's accessibility interface, as a screen reader does, where the &
    // that marks the Alt letter is not part of the name.
    QAccessibleInterface* trax = QAccessible::queryAccessibleInterface(menu("tr"));
    ASSERT_NE(trax, nullptr);
    QStringList names;
    for (int i = 0; i < trax->childCount(); ++i) names << trax->child(i)->text(QAccessible::Name);
    for (const char* name : {"Open disc image...", "Recent discs", "Drive", "Eject"})
        EXPECT_TRUE(names.contains(name)) << name << " in " << names.join("|").toStdString();

    // Letters must be unique within the menu, since a shared one would only move between its items
    // instead of choosing one. Separators have no text and are skipped.
    QSet<QString> letters;
    for (const QAction* item : menu("tr")->actions()) {
        if (item->isSeparator())
            continue;
        const QString letter = QKeySequence::mnemonic(item->text()).toString();
        EXPECT_FALSE(letter.isEmpty()) << item->text().toStdString();
        EXPECT_FALSE(letters.contains(letter)) << letter.toStdString() << " twice";
        letters.insert(letter);
    }
    EXPECT_EQ(QKeySequence::mnemonic(action("openImage")->text()), QKeySequence("Alt+O"));
    EXPECT_EQ(QKeySequence::mnemonic(action("recentDiscs")->text()), QKeySequence("Alt+R"));
    EXPECT_EQ(QKeySequence::mnemonic(action("drive")->text()), QKeySequence("Alt+D"));
    EXPECT_EQ(QKeySequence::mnemonic(action("eject")->text()), QKeySequence("Alt+E"));
}

TEST_F(DiscItemsWindow, CtrlOAsksTheDialogAndOpensTheChoice) {
    EXPECT_EQ(action("openImage")->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(action("eject")->shortcutContext(), Qt::WindowShortcut);
    // Only one answer is queued, so the second Ctrl+O below finds none and counts as Cancel.
    dialogs.fileAnswers.emplace_back("/music/other.cue");
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.filesAsked.size(), 1U);
    EXPECT_EQ(changed, std::vector<std::string>{"/music/other.cue"});
    EXPECT_EQ(choice->inUse(), "/music/other.cue");
    EXPECT_FALSE(action("eject")->isEnabled()) << "an image has no tray";
    // Only the image is listed; the drive that was in use before it is not.
    ASSERT_EQ(menu("recentDiscs")->actions().size(), 1);
    EXPECT_EQ(menu("recentDiscs")->actions()[0]->text(), "/music/other.cue");

    // Cancel opens nothing.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.filesAsked.size(), 2U);
    EXPECT_EQ(changed.size(), 1U);
}

TEST_F(DiscItemsWindow, CtrlEOnADriveOpensItsTray) {
    EXPECT_TRUE(action("eject")->isEnabled());
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(cdio.state->ejects, 1);
}

TEST_F(DiscItemsOnAnImage, EjectIsDisabledAndTheImageHeadsRecentDiscs) {
    EXPECT_FALSE(action("eject")->isEnabled());
    // A disabled action ignores its shortcut too, so the eject count stays at 0.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(cdio.state->ejects, 0);
    // The image in use at the start is listed without being opened again. Its item is disabled
    // because no such file exists, but the submenu stays enabled as it is not empty.
    const QList<QAction*> recent = menu("recentDiscs")->actions();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent[0]->text(), "/music/disc.cue");
    EXPECT_FALSE(recent[0]->isEnabled()) << "the image is not there";
    EXPECT_TRUE(action("recentDiscs")->isEnabled());
}

TEST_F(DiscItemsWindow, RecentDiscsIsDisabledWhileEmptyAndAnItemOpensItsImage) {
    EXPECT_FALSE(action("recentDiscs")->isEnabled());
    TempFolder folder;
    // The file has to exist, even if empty: the item of a missing image is disabled, and trigger()
    // does nothing on a disabled action.
    folder.write("a.cue", "");
    choice->record(folder.path("a.cue"));
    choice->open("/dev/fake");
    ASSERT_TRUE(action("recentDiscs")->isEnabled());
    ASSERT_EQ(menu("recentDiscs")->actions().size(), 1);
    menu("recentDiscs")->actions()[0]->trigger();
    EXPECT_EQ(changed.back(), folder.path("a.cue"));
    EXPECT_EQ(choice->inUse(), folder.path("a.cue"));
}

TEST_F(DiscItemsWindow, ASheetDroppedOpensItAndATextIsRefused) {
    struct Case {
        const char* what;
        std::function<void(QMimeData&)> fill;
        bool accepted;
    };
    // The space in "a b.cue" shows that the URL is turned back into a plain path. The last case
    // has the same path as mere text, which is refused: only a URL counts.
    const Case cases[] = {
        {"a sheet", [](QMimeData& mime) { mime.setUrls({QUrl::fromLocalFile("/music/a b.cue")}); },
         true},
        {"a text file",
         [](QMimeData& mime) { mime.setUrls({QUrl::fromLocalFile("/music/notes.txt")}); }, false},
        {"plain text", [](QMimeData& mime) { mime.setText("/music/a b.cue"); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        changed.clear();
        QMimeData mime;
        test.fill(mime);
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), test.accepted);
        // The drop is sent even when the drag was refused, so the drop handler has to check the
        // data by itself.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        EXPECT_EQ(drop.isAccepted(), test.accepted);
        EXPECT_EQ(changed, test.accepted ? std::vector<std::string>{"/music/a b.cue"}
                                         : std::vector<std::string>{});
    }
    // Events sent directly reach the window whatever this property says, but real drags need it,
    // so it is checked on its own.
    EXPECT_TRUE(window.acceptDrops());
}

TEST_F(DiscItemsWindow, DrivesPluggedInAndOutShowWithinOneTickAndPickingOneSwitches) {
    // The choice began with no path, and the only drive listed gets the check mark.
    setDrives({{"/dev/sr0", DriveModel{"A", "One"}}});
    watch.flag = true;
    tick();
    EXPECT_EQ(driveItems(), (std::vector<std::string>{"A One (/dev/sr0) [x]"}));
    EXPECT_TRUE(action("drive")->isEnabled());

    // A second drive does not take the mark from the first. The & in its model is doubled, or the
    // menu would take it for an Alt letter mark.
    setDrives({{"/dev/sr0", DriveModel{"A", "One"}}, {"/dev/sr1", DriveModel{"B", "T&wo"}}});
    watch.flag = true;
    tick();
    EXPECT_EQ(driveItems(),
              (std::vector<std::string>{"A One (/dev/sr0) [x]", "B T&&wo (/dev/sr1)"}));

    // Picking a drive switches to it, remembers it and moves the mark at once, without a tick.
    menu("drive")->actions()[1]->trigger();
    EXPECT_EQ(changed, std::vector<std::string>{"/dev/sr1"});
    EXPECT_EQ(memory.drivePath, "/dev/sr1");
    EXPECT_EQ(driveItems(),
              (std::vector<std::string>{"A One (/dev/sr0)", "B T&&wo (/dev/sr1) [x]"}));

    // With the picked drive unplugged, the one left is listed but not checked: the mark does not
    // fall back to it.
    setDrives({{"/dev/sr0", DriveModel{"A", "One"}}});
    watch.flag = true;
    tick();
    EXPECT_EQ(driveItems(), (std::vector<std::string>{"A One (/dev/sr0)"}));
    setDrives({});
    watch.flag = true;
    tick();
    EXPECT_TRUE(driveItems().empty());
    EXPECT_FALSE(action("drive")->isEnabled()) << "an empty Drive menu would open on nothing";
}

}  // namespace
}  // namespace vantor
