// SPDX-License-Identifier: GPL-3.0-or-later
// A second start of the program while this one holds the player's name: with a disc it hands
// the disc over and ends; without one it runs beside this one under a name of its own.

#include "bus/Handoff.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QUrl>
#include <filesystem>
#include <random>

#include "fakes/ProgramOnBus.h"
#include "fakes/StandInPlayer.h"

namespace vantor {
namespace {

// Each test gets a fresh running player, `first`, on the session bus, then starts VANTOR_PROGRAM
// as a second process beside it. What the second did is read from its exit code and error output;
// what reached the first is read from its form, state and remote view. The tests depend on `first`
// holding the player's name before the second process starts.
class SecondStart : public ::testing::Test {
protected:
    // Two tracks, so captions "1", "2" mean the first disc is still in the drive. The discs handed
    // over have three or four tracks, so a change of disc shows in the captions alone.
    SecondStart() : first({20, 20}) {}

    QStringList busNames() {
        return QDBusConnection::sessionBus().interface()->registeredServiceNames().value();
    }
    QString ownerOf(const QString& name) {
        return QDBusConnection::sessionBus().interface()->serviceOwner(name).value();
    }

    ProgramOnBus first;
};

// The shell gives the program the bytes of `printfPath` (a printf format: "lat\\351in/a.cue"),
// which QProcess, passing UTF-8, could not.
ProcessResult StartWithBytes(const QString& printfPath, const QString& folder) {
    // With `sh -c`, the argument after the script becomes `$0`, here the program. `exec` replaces
    // the shell with it, so the exit code and error output are the program's own. `printfPath`
    // sits inside single quotes and is itself the format: it must hold no single quote, and a
    // percent sign would be read as a conversion. A relative path is resolved against `folder`.
    return RunProcess(
        "sh",
        {"-c", QStringLiteral("exec \"$0\" \"$(printf '%1')\"").arg(printfPath), VANTOR_PROGRAM},
        folder);
}

// An image written at `folder`/`subfolder`/`name`.cue, its audio file beside it.
std::string WriteImageIn(const TempFolder& folder, const std::string& subfolder,
                         const std::string& name, const std::vector<int>& trackSeconds) {
    // The image is written at the top of the folder first, then its two files are moved together,
    // so the sheet still has its audio file beside it.
    WriteImage(folder, name, trackSeconds);
    const std::filesystem::path into = folder.path() / subfolder;
    // No error when the subfolder is already there, so several images can be written into the same
    // one.
    std::filesystem::create_directories(into);
    for (const char* extension : {".cue", ".bin"})
        std::filesystem::rename(folder.path() / (name + extension), into / (name + extension));
    return (into / (name + ".cue")).string();
}

QString FolderOf(const ProgramOnBus& program) {
    return QString::fromStdString(program.folder.path().string());
}

TEST_F(SecondStart, WithADiscHandsItToTheRunningPlayerAndEnds) {
    ASSERT_EQ(first.program->busName(), "org.mpris.MediaPlayer2.cd_vantor");
    const std::string other = WriteImage(first.folder, "other", {30, 30, 30});

    const ProcessResult second =
        RunProcess(VANTOR_PROGRAM, {QString::fromStdString(other)}, first.folder.path().c_str());

    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The running player has the other disc in its drive, and plays it.
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2", "3"}));
    // Three tracks of 30 s make 90 s, shown as 01:30.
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
    // Both refusals end with 1, where a disc that was taken ends with 0, and the running player's
    // reason has to come out on the second start's error output.
    for (const auto& [argument, reason] : cases) {
        const ProcessResult second = RunProcess(VANTOR_PROGRAM, {argument});
        EXPECT_EQ(second.exitCode, 1) << argument.toStdString();
        EXPECT_TRUE(second.err.contains(reason)) << second.err.toStdString();
    }
    // Still the two tracks it started with: a refused disc must not empty the drive.
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SecondStart, WithoutADiscRunsBesideUnderANameOfItsOwn) {
    // A QProcess of its own rather than RunProcess, since this second start is meant to stay
    // running while the test looks at the bus.
    QProcess second;
    second.setWorkingDirectory(first.folder.path().c_str());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(VANTOR_PROGRAM, QStringList{});
    ASSERT_TRUE(second.waitForStarted(10'000));
    // The process id makes the name unique: process 1234 would take
    // org.mpris.MediaPlayer2.cd_vantor.instance1234.
    const QString own =
        QStringLiteral("org.mpris.MediaPlayer2.cd_vantor.instance%1").arg(second.processId());

    // A started process is not yet on the bus, so its name is waited for rather than checked once.
    EXPECT_TRUE(RunUntil([&] { return busNames().contains(own); }));
    // `first` runs on this process's own connection, so the plain name must still belong to that
    // connection's unique name: the second start did not take it over.
    EXPECT_EQ(ownerOf("org.mpris.MediaPlayer2.cd_vantor"),
              QDBusConnection::sessionBus().baseService());

    // It is a player like this one: it answers, and ends when asked to quit.
    const QDBusMessage quit = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        own, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2", "Quit"));
    EXPECT_EQ(quit.type(), QDBusMessage::ReplyMessage) << quit.errorMessage().toStdString();
    EXPECT_TRUE(RunUntil([&] { return second.state() == QProcess::NotRunning; }));
    // Keeps a player that ignored Quit from outliving the test. Killing it cannot hide the
    // failure: the wait above has already failed, and a killed process does not report NormalExit.
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished(5000);
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

// A name that is not UTF-8 reaches the running player with its bytes, given as a path or as a
// file:// URI with percent escapes.
TEST_F(SecondStart, APathThatIsNotUtf8IsHandedOverWithItsBytes) {
    // The C++ escape \xe9 ends at the "i", which is no hex digit; a following letter from a to f
    // would be read into it. In UTF-8, E9 opens a three-byte sequence that "i" cannot continue, so
    // the name is invalid there.
    WriteImageIn(first.folder, "lat\xe9in", "basic", {30, 30, 30});
    // Four tracks against three in "basic" and two in the first disc, so each hand-over gives
    // captions of its own and the second cannot pass on the result of the first.
    WriteImageIn(first.folder, "lat\xe9in", "other", {10, 10, 10, 10});

    // Octal 351 is 3*64 + 5*8 + 1 = 233, or E9, the byte in the folder's name.
    const ProcessResult byPath = StartWithBytes("lat\\351in/basic.cue", FolderOf(first));
    EXPECT_EQ(byPath.exitCode, 0) << byPath.err.toStdString();
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2", "3"}));

    // As %E9 the byte is plain ASCII, so QProcess can pass it without the shell.
    const ProcessResult byUri =
        RunProcess(VANTOR_PROGRAM, {"file://" + FolderOf(first) + "/lat%E9in/other.cue"});
    EXPECT_EQ(byUri.exitCode, 0) << byUri.err.toStdString();
    EXPECT_EQ(VisibleCaptions(first.vantor().form()),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(first.vantor().state().PlayState, 1);
}

// What does not read as an audio disc is refused with its reason, and the running player's disc
// plays on.
TEST_F(SecondStart, WhatIsNotADiscIsRefusedAndTheDiscPlaysOn) {
    // Play has to be under way first, or the checks in the loop could not tell a disc that plays
    // on from one that never started.
    first.window().run([this] { first.vantor().Command4Click(); });
    ASSERT_EQ(first.program->remote().view().status, PlaybackStatus::Playing);
    std::string noise(64 * 1024, '\0');
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(23);
    for (char& c : noise) c = static_cast<char>(random());
    first.folder.write("some.bin", noise);
    first.folder.write("x.cue", "a list of songs, not a sheet\n");

    // Three ways not to be a disc: noise in a .bin, text that is no cue sheet in a .cue, and a
    // device that holds no data.
    for (const QString& argument :
         {FolderOf(first) + "/some.bin", FolderOf(first) + "/x.cue", QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(argument.toStdString());
        const ProcessResult second = RunProcess(VANTOR_PROGRAM, {argument});
        EXPECT_EQ(second.exitCode, 1);
        // Matched from the very start, so nothing else may be printed before the refusal, and the
        // argument must appear as it was given.
        EXPECT_TRUE(second.err.startsWith("cd-vantor: the running player did not take " + argument +
                                          ": cannot play "))
            << second.err.toStdString();
        // Checked after each argument, not just at the end, so the trace names the one that
        // disturbed the disc.
        EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(first.vantor().form().Label8.caption, "1");
        EXPECT_EQ(first.program->remote().view().status, PlaybackStatus::Playing);
    }
}

// The hand-off needs the bus, not a display.
TEST_F(SecondStart, HandsOverWithoutADisplay) {
    const std::string other = WriteImage(first.folder, "other", {30, 30, 30});
    // A copy of this process's environment with only the display variables taken out, so whatever
    // else it says, such as where the session bus is, still reaches the second start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: it could name a platform that needs no display, and the start
    // would then succeed without proving anything.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);

    const ProcessResult second =
        RunProcess(VANTOR_PROGRAM, {QString::fromStdString(other)}, {}, environment);

    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(VisibleCaptions(first.vantor().form()), (std::vector<std::string>{"1", "2", "3"}));
}

// A refusal names the path as a start without a running player would: its controls escaped, so
// a name cannot reach the terminal as a command.
TEST_F(SecondStart, ARefusalEscapesThePath) {
    // ESC ] 0 ; text BEL is the sequence that sets a terminal's title. Both control bytes are in
    // the name, one to open the sequence and one to end it.
    const QString missing = FolderOf(first) + "/no\x1b]0;pwned\x07such.cue";
    const ProcessResult second = RunProcess(VANTOR_PROGRAM, {missing});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_FALSE(second.err.contains(QChar(0x1b))) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains(QChar(0x07))) << second.err.toStdString();
    // Either case of the hex digits will do; what matters is that the escape is written out as
    // visible text.
    EXPECT_TRUE(second.err.contains("/no\\x1B]0;pwned\\x07such.cue") ||
                second.err.contains("/no\\x1b]0;pwned\\x07such.cue"))
        << second.err.toStdString();
    EXPECT_TRUE(second.err.contains("no such file")) << second.err.toStdString();
}

// Two starts at once, each with a disc, give one player: the one that does not get the name hands
// its disc to the one that does, which plays it.
TEST(TwoStarts, AtOnceGiveOnePlayerThatPlaysTheDiscHandedToIt) {
    // No fixture here: a player in this process would hold the name, and both starts would hand
    // their discs to it.
    SessionBus();
    TestApplication();
    const TempFolder folder;
    const std::string discs[] = {WriteImage(folder, "a", {20, 20}),
                                 WriteImage(folder, "b", {30, 30, 30})};
    // In microseconds, the unit of mpris:length, and in the order of `discs`. The first tracks
    // differ in length, so the length alone tells which disc is playing.
    const long long firstTrackUs[] = {20'000'000, 30'000'000};
    QProcess starts[2];
    // Both are started before either is waited for, so that they overlap and compete for the name.
    for (int i = 0; i < 2; ++i) {
        starts[i].setWorkingDirectory(folder.path().c_str());
        starts[i].start(VANTOR_PROGRAM, {QString::fromStdString(discs[i])});
    }
    ASSERT_TRUE(starts[0].waitForStarted(10'000));
    ASSERT_TRUE(starts[1].waitForStarted(10'000));

    // The index of a start that has ended, or -1 while both run; the lower index if both have
    // ended.
    const auto ended = [&] {
        for (int i = 0; i < 2; ++i)
            if (starts[i].state() == QProcess::NotRunning)
                return i;
        return -1;
    };
    EXPECT_TRUE(RunUntil([&] { return ended() >= 0; }));
    // Still -1 when the wait ran out; the checks below are then skipped, as there is no loser to
    // index with.
    const int loser = ended();
    if (loser >= 0) {
        const int winner = 1 - loser;
        EXPECT_EQ(starts[loser].exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(starts[loser].exitCode(), 0)
            << starts[loser].readAllStandardError().toStdString();
        QDBusConnectionInterface* daemon = QDBusConnection::sessionBus().interface();
        const QStringList names = daemon->registeredServiceNames().value();
        EXPECT_TRUE(names.contains("org.mpris.MediaPlayer2.cd_vantor"));
        // The loser had a disc, so it must hand it over and end, not stay beside the winner under
        // an instance name.
        EXPECT_TRUE(names.filter(".instance").isEmpty()) << names.join(' ').toStdString();
        EXPECT_EQ(daemon->servicePid("org.mpris.MediaPlayer2.cd_vantor").value(),
                  static_cast<uint>(starts[winner].processId()));
        // The winner plays the loser's disc, as playerctl sees it.
        const ProcessResult status = RunProcess("playerctl", {"-p", "cd_vantor", "status"});
        EXPECT_EQ(status.out.trimmed(), "Playing") << status.err.toStdString();
        const ProcessResult length =
            RunProcess("playerctl", {"-p", "cd_vantor", "metadata", "mpris:length"});
        // If start 1 lost, the length must be 30'000'000, from its own disc; 20'000'000 would mean
        // the winner kept playing the disc it was started with.
        EXPECT_EQ(length.out.trimmed().toLongLong(), firstTrackUs[loser]);
    }
    // Runs whatever the checks above found, so no player is left holding the name for later tests.
    // Quit goes to the plain name, and so to whichever start holds it.
    for (QProcess& start : starts) {
        if (start.state() == QProcess::NotRunning)
            continue;
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.mpris.MediaPlayer2.cd_vantor", "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2",
            "Quit"));
        if (!start.waitForFinished(10'000))
            start.kill();
        // Returns at once for a start that has already ended; after a kill it waits for the
        // process to be gone.
        start.waitForFinished(5000);
    }
}

// A direct start opens a path whose name is not UTF-8, as the shell gave it.
TEST(DirectStart, OpensAPathThatIsNotUtf8) {
    SessionBus();
    TestApplication();
    const TempFolder folder;
    WriteImageIn(folder, "lat\xe9in", "basic", {20, 20});
    QProcess start;
    start.setWorkingDirectory(folder.path().c_str());
    start.start("sh", {"-c", "exec \"$0\" \"$(printf 'lat\\351in/basic.cue')\"", VANTOR_PROGRAM});
    ASSERT_TRUE(start.waitForStarted(10'000));
    const QString name = "org.mpris.MediaPlayer2.cd_vantor";
    QDBusConnectionInterface* daemon = QDBusConnection::sessionBus().interface();
    // Get returns its value wrapped in a D-Bus variant, hence the two steps to the bool. An error
    // reply counts as not yet.
    const auto canPlay = [&] {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(name, "/org/mpris/MediaPlayer2",
                                           "org.freedesktop.DBus.Properties", "Get")
            << QString("org.mpris.MediaPlayer2.Player") << QString("CanPlay"));
        return reply.type() == QDBusMessage::ReplyMessage &&
               reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
    };
    // The name is asked for first, so the property is not requested while nobody owns it. CanPlay
    // is waited for as well, since holding the name does not by itself show that the disc was
    // opened.
    EXPECT_TRUE(RunUntil([&] { return daemon->isServiceRegistered(name).value() && canPlay(); }));
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        name, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2", "Quit"));
    if (!start.waitForFinished(10'000))
        start.kill();
    start.waitForFinished(5000);
}

// Needs the name to be free, so players from earlier tests must have ended. Nobody being there is
// an answer of its own, not a failure, so `problem` stays empty.
TEST(HandToRunningPlayer, NoneRunningWhenNobodyHoldsTheName) {
    SessionBus();
    QString problem;
    EXPECT_EQ(HandToRunningPlayer(QDBusConnection::sessionBus(), "file:///a.cue", problem),
              Handoff::NoneRunning);
    EXPECT_TRUE(problem.isEmpty());
}

// A path's bytes, whatever they encode, go over as percent escapes and come back the same.
TEST(DiscUri, PathsBecomeFileUrisThatGiveTheSameBytesBack) {
    const std::string here = QDir::currentPath().toStdString();
    // A bare "#" would begin a URI's fragment and cut the path short, so it becomes %23. Escaping
    // goes byte by byte: the lone E9 gives one escape, while the UTF-8 pair C3 A9 gives two.
    const std::pair<std::string, QString> cases[] = {
        {"/music/album.cue", "file:///music/album.cue"},
        {"/music/a b#1.cue", "file:///music/a%20b%231.cue"},
        {"/music/lat\xe9in/basic.cue", "file:///music/lat%E9in/basic.cue"},
        {"/music/caf\xc3\xa9.cue", "file:///music/caf%C3%A9.cue"},
        {"/dev/sr0", "file:///dev/sr0"},
    };
    for (const auto& [path, uri] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(DiscUri(path), uri);
        EXPECT_EQ(LocalPathOf(uri), path);
    }
    // "live:" looks like a URI scheme, but DiscUri takes a path, so the name is kept whole and
    // made absolute from the current folder.
    EXPECT_EQ(LocalPathOf(DiscUri("live:2001.cue")), here + "/live:2001.cue");
    EXPECT_EQ(LocalPathOf(DiscUri("lat\xe9in/a.cue")), here + "/lat\xe9in/a.cue");
}

TEST(LocalPathOf, OnlyLocalFileUris) {
    // "localhost" as the host means this machine, the same as no host at all.
    EXPECT_EQ(LocalPathOf("file://localhost/music/a.cue"), "/music/a.cue");
    // A character left unescaped in the URI comes back as its UTF-8 bytes, C3 A9.
    EXPECT_EQ(LocalPathOf("file:///music/caf\u00e9.cue"), "/music/caf\xc3\xa9.cue");
    // Another scheme or another machine's file gives no path at all, rather than one that would
    // wrongly be looked up here.
    for (const char* uri : {"cdda://sr0", "http://example.org/a.cue", "file://server/a.cue", ""})
        EXPECT_EQ(LocalPathOf(uri), std::nullopt) << uri;
}

}  // namespace
}  // namespace vantor
