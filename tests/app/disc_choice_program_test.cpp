// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the disc in the program as main builds it: an image opened from the dialog or dropped
// on the window answers as the same image given on the command line, and the recent list is kept
// in the settings file from one start to the next.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/Program.h"
#include "fakes/FakeDiscMemory.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

// What the window shows of the disc and the list, as one text. Label2's caption only: the
// monitor shows the prepared list at any change of disc, where the load leaves it hidden.
std::string Shown(Program& program) {
    const VantorForm& form = program.vantor().form();
    std::ostringstream out;
    out << "'" << form.Label2.caption << "'\n";
    for (const Control* control :
         {&form.Label6, &form.Label7, &form.Label8, &form.Label10, &form.Command4}) {
        out << "'" << control->caption << "'" << (control->visible ? "" : " hidden") << "\n";
    }
    for (int i = 1; i <= kMaxTracks; ++i) {
        const Control& button = form.Command1[static_cast<std::size_t>(i)];
        if (button.visible)
            out << "track button '" << button.caption << "'\n";
    }
    out << "PlayState=" << program.vantor().state().PlayState << "\n";
    return out.str();
}

class DiscChoiceProgram : public ::testing::Test {
protected:
    DiscChoiceProgram() {
        TestApplication();
        Program::NameApplication();
        disc.write("disc.cue",
                   "FILE \"disc.bin\" BINARY\n"
                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
                   "  TRACK 03 AUDIO\n    INDEX 01 00:06:00\n");
        disc.write("disc.bin", std::string(9 * kFramesPerSecond * kBytesPerFrame, '\0'));
        cue = disc.path("disc.cue");
    }

    std::unique_ptr<Program> start(const char* drive, DiscMemory* memory = nullptr) {
        ProgramOptions options = SilentOptions(drive, store, dialogs);
        options.bus = false;
        options.discs = memory ? memory : &memory_;
        options.files = &dialogs;
        auto program = std::make_unique<Program>(options);
        program->start();
        return program;
    }

    TempFolder disc;
    std::string cue;
    MemoryStore store{{}};
    FakePlannerDialogs dialogs;
    FakeDiscMemory memory_;
};

TEST_F(DiscChoiceProgram, ImageFromTheDialogAnswersAsTheSameImageOnTheCommandLine) {
    std::string given;
    {
        auto first = start(cue.c_str());
        first->vantor().Command1Click(3);
        first->vantor().Command1Click(1);
        first->vantor().Command4Click();  // remembers the order 3, 1
        first->vantor().cdstopClick();
    }
    given = Shown(*start(cue.c_str()));
    ASSERT_NE(given.find("'  3- 1'"), std::string::npos) << given;

    auto program = start(nullptr);
    dialogs.fileAnswers.emplace_back(cue);
    program->discChoice().openFromDialog();
    EXPECT_EQ(Shown(*program), given) << "the remembered order is there without a key pressed";
    EXPECT_EQ(program->discChoice().inUse(), cue);
    EXPECT_FALSE(program->discChoice().menus().ejectEnabled) << "an image has no tray";
    ASSERT_EQ(dialogs.filesAsked.size(), 1U);

    // Dropped: the same again. A text dropped opens nothing.
    auto dropped = start(nullptr);
    EXPECT_FALSE(dropped->discChoice().drop({"file://" + disc.path("notes.txt")}));
    EXPECT_EQ(dropped->discChoice().inUse(), "");
    EXPECT_TRUE(dropped->discChoice().drop({"file://" + cue}));
    EXPECT_EQ(Shown(*dropped), given);
}

// Through the window's own items, as a user reaches them: Ctrl+O, then a drop.
TEST_F(DiscChoiceProgram, CtrlOAndADropOnTheWindowOpenTheImage) {
    const std::string given = Shown(*start(cue.c_str()));
    auto program = start(nullptr);
    VantorWindow& window = program->window();
    QApplication::setActiveWindow(&window);
    auto* eject = window.findChild<QAction*>("eject");
    ASSERT_NE(eject, nullptr);
    EXPECT_TRUE(eject->isEnabled()) << "a drive is in use";
    dialogs.fileAnswers.emplace_back(cue);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Shown(*program), given);
    EXPECT_FALSE(eject->isEnabled()) << "an image has no tray";
    auto* recent = window.findChild<QMenu*>("recentDiscs");
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text().toStdString(), cue);

    auto dropped = start(nullptr);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(cue))});
    // As a drag comes: it enters, then drops.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dropped->window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dropped->window(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Shown(*dropped), given);
}

TEST_F(DiscChoiceProgram, RecentImagesAreKeptInTheSettingsFileFromOneStartToTheNext) {
    TempFolder config;
    const std::string file = config.path("cd-vantor/cd-vantor.conf");
    {
        Settings settings(file);
        SettingsDiscMemory memory(settings);
        auto program = start(cue.c_str(), &memory);  // the command line counts as opened
    }
    Settings settings(file);
    SettingsDiscMemory memory(settings);
    auto program = start(nullptr, &memory);
    const DiscMenus menus = program->discChoice().menus();
    ASSERT_EQ(menus.recent.size(), 1U);
    EXPECT_EQ(menus.recent[0].path, cue);
    EXPECT_TRUE(menus.recent[0].enabled);

    program->discChoice().openRecent(0);
    EXPECT_EQ(program->discChoice().inUse(), cue);
    EXPECT_NE(Shown(*program).find("track button '3'"), std::string::npos);
}

TEST_F(DiscChoiceProgram, AnImageOpenedByAMediaRemoteHeadsTheRecentList) {
    auto program = start(nullptr);
    std::optional<std::string> answer;
    program->remote().openDisc(cue, [&](const std::string& problem) { answer = problem; });
    // The disc is read before it goes in; the answer comes from the event loop.
    for (int i = 0; i < 2000 && !answer; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answer, std::optional<std::string>(""));
    ASSERT_EQ(memory_.recentPaths.size(), 1U);
    EXPECT_EQ(memory_.recentPaths[0], cue);
    EXPECT_EQ(program->discChoice().inUse(), cue);
}

}  // namespace
}  // namespace vantor
