// SPDX-License-Identifier: GPL-3.0-or-later
// playerctl, as a desktop's media keys or sound applet would, drives the running program over a
// private session bus, and the window shows what the bus says.

#include <gtest/gtest.h>

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>

#include "device/MciCommand.h"
#include "fakes/ProgramOnBus.h"

namespace vantor {
namespace {

// What the player announces on the bus, as a desktop's applet hears it.
class SignalLog : public QObject {
    Q_OBJECT
public:
    // One map for each signal, in the order of arrival, holding just the properties that signal
    // carried.
    std::vector<QVariantMap> changes;  // of the player interface
    // Positions in microseconds.
    std::vector<qlonglong> seeks;

    // The value of `property` in the last announcement that carried it.
    QVariant last(const QString& property) const {
        // Searched from the newest back, because an announcement need not carry every property:
        // after one with PlaybackStatus and a later one with only Metadata, the status is still
        // found in the first.
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            if (change->contains(property))
                return change->value(property);
        }
        // An invalid QVariant means not announced yet; the tests wait on isValid().
        return {};
    }

public slots:
    // The parameter types must match the SLOT() text in the fixture's connect call, which is
    // compared only at run time.
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        // The signal is shared by the interfaces on the object path; its first argument says whose
        // properties changed.
        if (interface == "org.mpris.MediaPlayer2.Player")
            changes.push_back(changed);
    }
    void seeked(qlonglong position) { seeks.push_back(position); }
};

// Three silent tracks of 20 s.
class PlayerctlSession : public ::testing::Test {
protected:
    PlayerctlSession() : player({20, 20, 20}) {
        // A connection of its own, so that what is heard has really gone over the bus.
        observer = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString(SessionBus().address()), "observer"));
        // The empty service name takes signals from any sender; path, interface and signal name do
        // the choosing. They are delivered by the event loop, so the tests wait with RunUntil
        // before reading them.
        observer->connect(QString(), "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                          "PropertiesChanged", &heard,
                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        observer->connect(QString(), "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player",
                          "Seeked", &heard, SLOT(seeked(qlonglong)));
    }
    // Qt keeps connections by name for the whole process: without this, the next test's
    // connectToBus would get this same connection back.
    ~PlayerctlSession() override { QDBusConnection::disconnectFromBus("observer"); }

    // playerctl -p cd_vantor ARGS: its standard output, trimmed; the test fails if it fails.
    QString playerctl(const QStringList& arguments) {
        const ProcessResult result =
            RunProcess("playerctl", QStringList{"-p", "cd_vantor"} + arguments);
        EXPECT_EQ(result.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        return result.out.trimmed();
    }

    QString text(const char* label) { return player.window().findChild<QLabel*>(label)->text(); }
    bool shown(const char* button) {
        return player.window().findChild<QPushButton*>(button)->isVisible();
    }
    QString pauseMenu() { return player.window().findChild<QAction*>("cdpause")->text(); }

    ProgramOnBus player;
    SignalLog heard;
    std::unique_ptr<QDBusConnection> observer;
};

TEST_F(PlayerctlSession, PlayStatusNextPositionMetadata) {
    const ProcessResult list = RunProcess("playerctl", {"-l"});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    // Whole lines are compared, so a name such as "cd_vantor.instance4321" would not pass for this
    // one.
    EXPECT_TRUE(list.out.split('\n').contains("cd_vantor")) << list.out.toStdString();

    EXPECT_EQ(playerctl({"status"}), "Stopped");
    EXPECT_TRUE(shown("Command4"));

    playerctl({"play"});
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_FALSE(shown("Command4"));
    EXPECT_EQ(player.window().findChild<QPushButton*>("Command2")->text(), "Forward");
    EXPECT_EQ(text("Label8"), "1");

    playerctl({"next"});
    // Read without waiting: the window must have moved on by the time playerctl has ended.
    EXPECT_EQ(text("Label8"), "2");
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "2");

    playerctl({"position", "10"});
    // playerctl counts in seconds. The disc plays on between the two calls, hence a range of one
    // second and not exactly 10.
    const double position = playerctl({"position"}).toDouble();
    EXPECT_GE(position, 10.0);
    EXPECT_LT(position, 11.0);
    // The window's next tick shows it too.
    EXPECT_TRUE(RunUntil([&] { return text("Label9").startsWith("0:1"); }))
        << text("Label9").toStdString();

    const QString metadata = playerctl({"metadata"});
    EXPECT_TRUE(metadata.contains(QRegularExpression("mpris:trackid\\s+'/org/cd_vantor/entry/2'")))
        << metadata.toStdString();
    // 20 s in microseconds.
    EXPECT_TRUE(metadata.contains(QRegularExpression("mpris:length\\s+20000000")))
        << metadata.toStdString();
    EXPECT_TRUE(metadata.contains(QRegularExpression("xesam:trackNumber\\s+2")))
        << metadata.toStdString();

    playerctl({"play-pause"});
    // The same command goes both ways, and the menu entry offers the opposite of the current state
    // each time.
    EXPECT_EQ(playerctl({"status"}), "Paused");
    EXPECT_EQ(pauseMenu(), "&Resume");
    playerctl({"play-pause"});
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(pauseMenu(), "&Pause");

    playerctl({"stop"});
    EXPECT_EQ(playerctl({"status"}), "Stopped");
}

TEST_F(PlayerctlSession, EveryChangeIsAnnouncedWhoeverMadeIt) {
    playerctl({"play"});
    ASSERT_TRUE(RunUntil([&] { return heard.last("PlaybackStatus").isValid(); }));
    EXPECT_EQ(heard.last("PlaybackStatus").toString(), "Playing");
    EXPECT_EQ(heard.last("CanSeek").toBool(), true);

    // A click in the window is heard on the bus as well.
    heard.changes.clear();
    // The button of the third entry, the last of three, so CanGoNext is expected to be false
    // below.
    QTest::mouseClick(player.window().findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return heard.last("Metadata").isValid(); }));
    // A map nested in a signal's map arrives still packed as a QDBusArgument and has to be
    // unpacked before its keys can be read.
    const auto metadata = qdbus_cast<QVariantMap>(heard.last("Metadata").value<QDBusArgument>());
    EXPECT_EQ(metadata.value("xesam:trackNumber").toInt(), 3);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/cd_vantor/entry/3");
    EXPECT_EQ(heard.last("CanGoNext").toBool(), false);

    playerctl({"position", "5"});
    // A jump is told by the Seeked signal, in microseconds: 5 s are 5,000,000, with up to a second
    // of playing allowed on top.
    ASSERT_TRUE(RunUntil([&] { return !heard.seeks.empty(); }));
    EXPECT_GE(heard.seeks.back(), 5'000'000);
    EXPECT_LT(heard.seeks.back(), 6'000'000);

    // Without this, last() would find the "Playing" from before and the wait would end at once.
    heard.changes.clear();
    player.window().findChild<QAction*>("cdpause")->trigger();
    ASSERT_TRUE(RunUntil([&] { return heard.last("PlaybackStatus").isValid(); }));
    EXPECT_EQ(heard.last("PlaybackStatus").toString(), "Paused");
}

// The volume is the program's own stream's: set, it reads back and is announced; the window
// plays on as it did.
TEST_F(PlayerctlSession, VolumeIsSetReadBackAndAnnounced) {
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 1.0);
    playerctl({"play"});
    heard.changes.clear();
    playerctl({"volume", "0.5"});
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.5);
    ASSERT_TRUE(RunUntil([&] { return heard.last("Volume").isValid(); }));
    EXPECT_EQ(heard.last("Volume").toDouble(), 0.5);
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(text("Label8"), "1");

    // Past either end: the nearest the stream has.
    playerctl({"volume", "1.5"});
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 1.0);
    const ProcessResult negative =
        RunProcess("dbus-send",
                   {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.cd_vantor",
                    "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Set",
                    "string:org.mpris.MediaPlayer2.Player", "string:Volume", "variant:double:-1"});
    EXPECT_EQ(negative.exitCode, 0) << negative.err.toStdString();
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.0);
}

TEST_F(PlayerctlSession, IdentityRaiseAndQuit) {
    // Identity, Raise and Quit belong to the root interface, not to the player interface that
    // playerctl drives, so dbus-send calls them.
    const ProcessResult identity = RunProcess(
        "dbus-send", {"--session", "--print-reply=literal",
                      "--dest=org.mpris.MediaPlayer2.cd_vantor", "/org/mpris/MediaPlayer2",
                      "org.freedesktop.DBus.Properties.GetAll", "string:org.mpris.MediaPlayer2"});
    ASSERT_EQ(identity.exitCode, 0) << identity.err.toStdString();
    EXPECT_TRUE(identity.out.contains(QRegularExpression("Identity\\s+variant\\s+CD-Vantor")))
        << identity.out.toStdString();
    EXPECT_TRUE(identity.out.contains(QRegularExpression("DesktopEntry\\s+variant\\s+cd-vantor")))
        << identity.out.toStdString();

    // Minimised first, so that Raise has something to undo.
    player.window().showMinimized();
    const ProcessResult raise = RunProcess(
        "dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.cd_vantor",
                      "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    EXPECT_EQ(raise.exitCode, 0) << raise.err.toStdString();
    EXPECT_FALSE(player.window().isMinimized());
    EXPECT_TRUE(player.window().isVisible());

    // Quit is asked for while a disc plays, not from a standstill.
    playerctl({"play"});
    const ProcessResult quit = RunProcess(
        "dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.cd_vantor",
                      "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Quit"});
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    // The window closes as its close box would close it.
    EXPECT_TRUE(RunUntil([&] { return !player.window().isVisible(); }));
}

// playerctl names the track playing by the disc's titles, and says nothing of a title the disc
// does not give.
TEST(PlayerctlTitles, MetadataNamesTheTrackPlaying) {
    ProgramOnBus player({20, 20, 20}, {"Night Drive", "The Tapes", {"Headlights", "", "Dawn"}});
    // The exit code is not looked at, since the tests also ask for a title that is not there; the
    // answer is then an empty text.
    const auto metadata = [](const char* key) {
        const ProcessResult result = RunProcess("playerctl", {"-p", "cd_vantor", "metadata", key});
        return result.out.trimmed().toStdString();
    };
    RunProcess("playerctl", {"-p", "cd_vantor", "play"});
    EXPECT_EQ(metadata("xesam:title"), "Headlights");
    EXPECT_EQ(metadata("xesam:artist"), "The Tapes");
    EXPECT_EQ(metadata("xesam:album"), "Night Drive");

    RunProcess("playerctl", {"-p", "cd_vantor", "next"});
    // Shows that the player did move on, so the missing title below belongs to track 2.
    EXPECT_EQ(metadata("xesam:trackNumber"), "2");
    EXPECT_EQ(metadata("xesam:title"), "");
    // An empty answer cannot tell an empty title from an absent one; the full listing shows that
    // the key is left out.
    const ProcessResult all = RunProcess("playerctl", {"-p", "cd_vantor", "metadata"});
    EXPECT_FALSE(all.out.contains("xesam:title")) << all.out.toStdString();

    RunProcess("playerctl", {"-p", "cd_vantor", "next"});
    EXPECT_EQ(metadata("xesam:title"), "Dawn");
}

// A title cannot reach the terminal that runs playerctl as anything but text: its escape and bell
// would set the terminal's own title.
TEST(PlayerctlTitles, MetadataCarriesNoControlCharacters) {
    // U+202E, the right-to-left override, from its bytes: no literal here holds one open.
    const std::string override{'\xE2', '\x80', '\xAE'};
    ProgramOnBus player({20}, {"Album" + override, override + "knab", {"esc\033]0;pwned\007x"}});
    const auto metadata = [](const char* key) {
        return RunProcess("playerctl", {"-p", "cd_vantor", "metadata", key}).out.toStdString();
    };
    RunProcess("playerctl", {"-p", "cd_vantor", "play"});
    EXPECT_EQ(metadata("xesam:title"), "esc]0;pwnedx\n");
    EXPECT_EQ(metadata("xesam:artist"), "knab\n");
    EXPECT_EQ(metadata("xesam:album"), "Album\n");
}

}  // namespace
}  // namespace vantor

#include "playerctl_session_test.moc"
