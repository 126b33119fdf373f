// A second start of the program while this one holds the player's name: with a disc it hands
// the disc over and ends; without one it runs beside this one under a name of its own.

#include "bus/Handoff.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QUrl>

#include "fakes/ProgramOnBus.h"
#include "fakes/StandInPlayer.h"

namespace vantor {
namespace {

// The running player lives in this process and the second start is a child process, so the tests
// read the first one's form and window directly and see the second only through the bus, its exit
// code and its error output.
class SecondStart : public ::testing::Test {
protected:
    // Two tracks, so the captions "1", "2" tell this disc from the three-track one handed over.
    SecondStart() : first({20, 20}) {}

    QStringList busNames() {
        return QDBusConnection::sessionBus().interface()->registeredServiceNames().value();
    }
    // Gives the unique name of the owning connection, which can be compared with baseService(); an
    // unowned name gives an empty string.
    QString ownerOf(const QString& name) {
        return QDBusConnection::sessionBus().interface()->serviceOwner(name).value();
    }

    ProgramOnBus first;
};

TEST_F(SecondStart, WithADiscHandsItToTheRunningPlayerAndEnds) {
    ASSERT_EQ(first.program->busName(), "org.mpris.MediaPlayer2.cd_vantor");
    // Three tracks of 30 s make 90 s, hence the three captions and "01:30" expected in the first
    // player's window.
    const std::string other = WriteImage(first.folder, "other", {30, 30, 30});

    const ProcessResult second =
        RunProcess(VANTOR_PROGRAM, {QString::fromStdString(other)}, first.folder.path().c_str());

    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The running player has the other disc in its drive, and plays it.
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(first.window().findChild<QLabel*>("Label7")->text(), "Total time:    01:30");
    EXPECT_EQ(first.vantor().state().PlayState, 1);
    EXPECT_FALSE(first.vantor().form().Command4.visible);
}

TEST_F(SecondStart, ADiscTheRunningPlayerCannotOpenIsRefusedWithItsReason) {
    const QString folder = QString::fromStdString(first.folder.path().string());
    const std::pair<QString, const char*> cases[] = {
        {folder + "/missing.cue", "no such file"},
        {folder, "a folder, not a disc image"},
    };
    for (const auto& [argument, reason] : cases) {
        const ProcessResult second = RunProcess(VANTOR_PROGRAM, {argument});
        EXPECT_EQ(second.exitCode, 1) << argument.toStdString();
        EXPECT_TRUE(second.err.contains(reason)) << second.err.toStdString();
    }
    // A refused disc leaves the two-track one in the drive.
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SecondStart, WithoutADiscRunsBesideUnderANameOfItsOwn) {
    // This second program goes on running, so it is started through QProcess, which gives its
    // process id and state while it lives.
    QProcess second;
    second.setWorkingDirectory(first.folder.path().c_str());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(VANTOR_PROGRAM, QStringList{});
    ASSERT_TRUE(second.waitForStarted(10'000));
    // The id is known only once the process has started; for id 4321 the name ends in
    // ".instance4321".
    const QString own =
        QStringLiteral("org.mpris.MediaPlayer2.cd_vantor.instance%1").arg(second.processId());

    // A started process may not have claimed its name yet, so the bus is asked until the name
    // turns up.
    EXPECT_TRUE(RunUntil([&] { return busNames().contains(own); }));
    // The plain name must still belong to this process's connection: running beside takes nothing
    // over.
    EXPECT_EQ(ownerOf("org.mpris.MediaPlayer2.cd_vantor"),
              QDBusConnection::sessionBus().baseService());

    // It is a player like this one: it answers, and ends when asked to quit.
    const QDBusMessage quit = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        own, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2", "Quit"));
    EXPECT_EQ(quit.type(), QDBusMessage::ReplyMessage) << quit.errorMessage().toStdString();
    EXPECT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }));
    // Reached only when Quit did not work; the child is killed so that it does not outlive the
    // test, and the checks below then fail too.
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished(5000);
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

// No fixture here, as its player would hold the name. Finding nobody is a result of its own and
// not a problem, so the text stays empty.
TEST(HandToRunningPlayer, NoneRunningWhenNobodyHoldsTheName) {
    SessionBus();
    QString problem;
    EXPECT_EQ(HandToRunningPlayer(QDBusConnection::sessionBus(), "file:///a.cue", problem),
              Handoff::NoneRunning);
    EXPECT_TRUE(problem.isEmpty());
}

TEST(DiscUri, PathsBecomeFileUrisAndUrisStay) {
    const QString here = QDir::currentPath();
    const std::pair<QString, QString> cases[] = {
        {"/music/album.cue", "file:///music/album.cue"},
        {"/music/a b#1.cue", "file:///music/a%20b%231.cue"},
        {"album.cue", QUrl::fromLocalFile(here + "/album.cue").toString()},
        {"live:2001.cue", QUrl::fromLocalFile(here + "/live:2001.cue").toString()},
        {"file:///music/album.cue", "file:///music/album.cue"},
        {"cdda://sr0", "cdda://sr0"},
    };
    for (const auto& [argument, uri] : cases)
        EXPECT_EQ(DiscUri(argument), uri) << argument.toStdString();
}

}  // namespace
}  // namespace vantor
