// SPDX-License-Identifier: GPL-3.0-or-later
// The sleep inhibitor against a fake logind on a private bus that stands in for the system bus:
// what is asked for, that the descriptor is closed when the player lets go, and what is said
// when there is no logind.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <string>
#include <vector>

#include "bus/LogindInhibitor.h"
#include "fakes/HelperProcess.h"
#include "fakes/ProgramOnBus.h"

namespace vantor {
namespace {

const QString kHeld = "sleep|CD-Vantor|Playing a disc|block|open";
const QString kLetGo = "sleep|CD-Vantor|Playing a disc|block|closed";

// fake-logind on SystemBus(), ended with the test.
class FakeLogind {
public:
    FakeLogind() : process_((SystemBus(), std::vector<std::string>{FAKE_LOGIND})) {
        if (process_.readLine() != "ready")
            ADD_FAILURE() << "fake-logind did not start";
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString(SystemBus().address()), "fake-logind-client"));
    }
    ~FakeLogind() { QDBusConnection::disconnectFromBus("fake-logind-client"); }

    QStringList calls() {
        const QDBusReply<QStringList> reply = bus_->call(QDBusMessage::createMethodCall(
            "org.freedesktop.login1", "/fake", "org.cd_vantor.FakeLogind", "Calls"));
        EXPECT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        return reply.value();
    }
    // Answers once call `index`'s descriptor is closed; fails the test if that does not happen.
    void waitClosed(int index) {
        QDBusMessage wait = QDBusMessage::createMethodCall(
            "org.freedesktop.login1", "/fake", "org.cd_vantor.FakeLogind", "WaitClosed");
        wait << index;
        const QDBusMessage reply = bus_->call(wait, QDBus::Block, 10'000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << "call " << index << " still open: " << reply.errorMessage().toStdString();
    }
    const QDBusConnection& bus() const { return *bus_; }

private:
    HelperProcess process_;
    std::unique_ptr<QDBusConnection> bus_;
};

TEST(LogindInhibitor, HoldsADescriptorForSleepAndClosesItOnRelease) {
    TestApplication();
    FakeLogind logind;
    std::vector<QString> reports;
    LogindInhibitor inhibitor(logind.bus(), [&](const QString& why) { reports.push_back(why); });

    ASSERT_TRUE(inhibitor.hold());
    EXPECT_EQ(logind.calls(), QStringList{kHeld});
    inhibitor.release();
    logind.waitClosed(0);
    EXPECT_EQ(logind.calls(), QStringList{kLetGo});

    ASSERT_TRUE(inhibitor.hold());
    EXPECT_EQ(logind.calls(), (QStringList{kLetGo, kHeld}));
    EXPECT_TRUE(reports.empty());
}

TEST(LogindInhibitor, WithoutLogindSaysWhyOnce) {
    TestApplication();
    PrivateBus empty;
    const QDBusConnection bus = QDBusConnection::connectToBus(QString(empty.address()), "empty");
    std::vector<QString> reports;
    LogindInhibitor inhibitor(bus, [&](const QString& why) { reports.push_back(why); });

    EXPECT_FALSE(inhibitor.hold());
    EXPECT_FALSE(inhibitor.hold());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith("logind: ")) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains("org.freedesktop.login1")) << reports[0].toStdString();
    QDBusConnection::disconnectFromBus("empty");
}

TEST(LogindInhibitor, WithoutASystemBusSaysWhyOnce) {
    TestApplication();
    const QDBusConnection bus =
        QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "nowhere");
    std::vector<QString> reports;
    LogindInhibitor inhibitor(bus, [&](const QString& why) { reports.push_back(why); });

    EXPECT_FALSE(inhibitor.hold());
    EXPECT_FALSE(inhibitor.hold());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith("no system bus: ")) << reports[0].toStdString();
    QDBusConnection::disconnectFromBus("nowhere");
}

// The program holds it while a disc plays and lets go on pause, stop and the end of the list.
TEST(ProgramSleepInhibitor, FollowsPlaying) {
    FakeLogind logind;
    // Tracks of 3 s: the monitor moves on 2 s before a track's end, so each plays for 1 s.
    ProgramOnBus player({3, 3});
    MediaRemote& remote = player.program->remote();

    remote.Play();
    EXPECT_EQ(logind.calls(), QStringList{kHeld});
    remote.Pause();
    logind.waitClosed(0);

    remote.Play();
    EXPECT_EQ(logind.calls(), (QStringList{kLetGo, kHeld}));
    remote.Stop();
    logind.waitClosed(1);

    // From the window, to the end of the list: held across the move to the second entry.
    player.window().run([&] { player.vantor().Command4Click(); });
    ASSERT_EQ(logind.calls().size(), 3);
    ASSERT_TRUE(RunUntil([&] { return player.vantor().form().Label8.caption.empty(); }));
    logind.waitClosed(2);
    EXPECT_EQ(logind.calls(), (QStringList{kLetGo, kLetGo, kLetGo}));
}

}  // namespace
}  // namespace vantor
