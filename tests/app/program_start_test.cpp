// SPDX-License-Identifier: GPL-3.0-or-later
// What only playing needs waits until the window has been drawn: the sound output is opened
// after the window's first exposure, or at the first play when that comes sooner, and once.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "audio/CountingAudioOutput.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryStore.h"
#include "fakes/ProgramOnBus.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"
#include "resources/ProgramIcons.h"

namespace vantor {
namespace {

class ProgramStart : public ::testing::Test {
protected:
    ProgramStart() {
        TestApplication();
        cue = WriteImage(folder, "disc", {20, 20});
        options.drive = cue.c_str();
        options.store = &store;
        options.boxes = &dialogs;
        options.input = &dialogs;
        options.viewer = &dialogs;
        options.bus = false;
        options.openOutput = [this] {
            ++opened;
            return std::make_unique<CountingAudioOutput>(clock);
        };
    }

    TempFolder folder;
    std::string cue;
    MemoryStore store;
    FakePlannerDialogs dialogs;
    ManualClock clock;
    ProgramOptions options;
    int opened = 0;
};

TEST_F(ProgramStart, SoundIsOpenedOnceTheWindowHasBeenDrawn) {
    Program program(options);
    program.start();
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    EXPECT_TRUE(RunUntil([&] { return opened > 0; }, 5'000));

    program.window().run([&] { program.vantor().Command4Click(); });
    clock.advance(1000);
    EXPECT_EQ(program.vantor().positionReply(), "1000");
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

TEST_F(ProgramStart, PlayBeforeTheWindowIsDrawnOpensTheSoundThen) {
    Program program(options);
    program.start();
    program.window().run([&] { program.vantor().Command4Click(); });
    EXPECT_EQ(opened, 1);
    clock.advance(1000);
    EXPECT_EQ(program.vantor().positionReply(), "1000");

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
}

// The sizes the window shows its icon at are drawn on a thread while the window is built: what
// the window shows is the player's icon at each of them.
TEST_F(ProgramStart, TheWindowShowsThePlayersIconDrawnAhead) {
    Program::NameApplication();
    Program program(options);
    program.start();
    for (const int side : kWindowIconSides) {
        SCOPED_TRACE(side);
        EXPECT_EQ(program.window().windowIcon().pixmap(side).toImage().convertToFormat(
                      QImage::Format_ARGB32_Premultiplied),
                  PlayerIconImage(side));
    }
}

}  // namespace
}  // namespace vantor
