// SPDX-License-Identifier: GPL-3.0-or-later
// With no sound server and no sound device, Play waits: the window's elapsed time stands still
// and the display's tooltip and description tell the track and then why; once an output opens
// the track sounds from where it waited and the reason goes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <memory>

#include "audio/CountingAudioOutput.h"
#include "audio/OutputChoice.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryStore.h"
#include "fakes/ProgramOnBus.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"
#include "player/remote/RemoteView.h"

namespace vantor {
namespace {

constexpr const char* kReason = "No sound device can be opened; waiting for one.";

TEST(SoundWaitingWindow, WithoutASoundDeviceTheTimeStandsStillAndTheDisplaySaysWhy) {
    TestApplication();
    TempFolder folder;
    const std::string cue = WriteImage(folder, "disc", {20, 20});
    MemoryStore store;
    FakePlannerDialogs dialogs;
    ManualClock clock;
    std::atomic<bool> deviceThere = false;
    ProgramOptions options = SilentOptions(cue.c_str(), store, dialogs);
    options.bus = false;
    // As the program's own choice finds it: no server, no device, until one appears.
    options.openOutput = [&] {
        return ChooseAudioOutput(clock, {[] { return std::unique_ptr<AudioOutput>(); },
                                         [&](std::string& error) -> std::unique_ptr<AudioOutput> {
                                             if (!deviceThere) {
                                                 error = "no device";
                                                 return nullptr;
                                             }
                                             return std::make_unique<CountingAudioOutput>(clock);
                                         }});
    };
    ::testing::internal::CaptureStderr();
    Program program(options);
    program.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    auto* track = program.window().findChild<QLabel*>("Label8");
    auto* elapsed = program.window().findChild<QLabel*>("Label9");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(elapsed, nullptr);

    program.window().run([&] { program.vantor().Command4Click(); });
    QTest::qWait(600);  // a tick shows the track playing
    const QString startedAt = elapsed->text();
    // Ticks of the window's own timer, and time passing.
    for (int i = 0; i < 3; ++i) {
        clock.advance(1000);
        QTest::qWait(600);
    }
    const QString waitedAt = elapsed->text();
    const QString toolTip = track->toolTip();
    // As a screen reader reads it: the toolkit gives the tooltip where no description of its
    // own is set.
    const QString description =
        QAccessible::queryAccessibleInterface(track)->text(QAccessible::Description);
    const QString position = QString::fromStdString(program.vantor().positionReply());
    // What a media remote sees meanwhile: still playing, at the held position.
    const PlaybackStatus remoteStatus = program.remote().view().status;
    // A seek while nothing is heard moves the held position, which then holds there.
    program.window().run([&] { program.vantor().SeekInTrack(5000); });
    clock.advance(1000);
    QTest::qWait(600);
    const QString sought = QString::fromStdString(program.vantor().positionReply());

    deviceThere = true;
    EXPECT_TRUE(RunUntil([&] { return !track->toolTip().contains(kReason); }, 5'000))
        << "the reason stayed once a device was there";
    clock.advance(3000);
    EXPECT_TRUE(RunUntil([&] { return elapsed->text() != waitedAt; }, 5'000))
        << "the time never ran once a device was there";
    ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(startedAt, "0:00");
    EXPECT_EQ(waitedAt, startedAt) << "the time ran with nothing heard";
    EXPECT_EQ(position, "0") << "the position moved with nothing heard";
    EXPECT_EQ(remoteStatus, PlaybackStatus::Playing);
    EXPECT_EQ(sought, "5000") << "a seek while held moves the held position";
    EXPECT_TRUE(toolTip.contains(kReason)) << toolTip.toStdString();
    EXPECT_TRUE(description.contains(kReason)) << description.toStdString();
    EXPECT_EQ(program.vantor().form().Label1.visible, true) << "Play did not take";
}

}  // namespace
}  // namespace vantor
