// SPDX-License-Identifier: GPL-3.0-or-later
// The program, as main builds it, on a sheet with no titles and a settings file that points at an
// HTTP server of the test's own on 127.0.0.1: the served titles reach the track buttons' tooltips
// and names and playerctl, the cover reaches mpris:artUrl, the cache gives them again with the
// server gone, the Trax menu's items choose and turn off, and with lookups off nothing connects.

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fakes/LookupDisc.h"
#include "fakes/ProgramOnBus.h"
#include "fakes/TestHttpServer.h"
#include "lookup/TitleLookup.h"
#include "ui/ReleaseChooser.h"

namespace vantor {
namespace {

using lookupdisc::Fixture;
using lookupdisc::kDiscId;
using lookupdisc::kDiscQuery;
using lookupdisc::kOfficial;

// A real image and not just some bytes, because the test later loads the file behind mpris:artUrl
// and expects it to decode.
QByteArray PngCover() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Stands in for the dialog: it returns the prepared answer at once and keeps what it was offered,
// so a test can trigger the menu item and check both sides on the next line.
struct FakeReleaseChooser : ReleaseChooser {
    std::optional<int> answer;
    std::vector<ReleaseEntry> offered;
    // Starts at a value no test expects, so a check for release 0 cannot pass unless choose was
    // called.
    int current = -2;

    std::optional<int> choose(const std::vector<ReleaseEntry>& releases, int now) override {
        offered = releases;
        current = now;
        return answer;
    }
};

class LookedUpTitlesInProgram : public ::testing::Test {
protected:
    // The folders are set before a Program is built, so its settings, cache and data land in the
    // temporary folder and not in the user's own.
    LookedUpTitlesInProgram() {
        qputenv("XDG_DATA_HOME", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str());
        qputenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str());
        // EXPECT and not ASSERT, which returns from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(server.listening());
        cue = lookupdisc::WriteSheet(folder);
        // Replies are keyed by the path alone, so the query is cut off at the question mark. The
        // log keeps the whole request, which the first test compares with kDiscQuery.
        server.replies[kDiscQuery.left(kDiscQuery.indexOf('?'))] = {
            {200, Fixture("disc-three-releases.json"), {}, false}};
        // One release has a cover on this server, the one whose titles are shown when nobody has
        // chosen.
        server.replies[QByteArray("/release/") + kOfficial + "/front-250"] = {
            {200, PngCover(), {{"Content-Type", "image/png"}}, false}};
    }

    // Has to come before start, since the program finds the server's address in this file. online
    // holds further lines for it, such as "lookup=false\n".
    void writeSettings(const std::string& online) const {
        lookupdisc::WriteSettings(folder.path() / "config", server.base().toStdString(), online);
    }
    // Reads the file anew at each call, so it shows what a menu item has just saved.
    std::string settingsText() const {
        std::ifstream in(folder.path() / "config" / "cd-vantor" / "cd-vantor.conf");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The new program is built before the assignment destroys an old one. A test that starts twice
    // therefore resets program first, or two would be alive together.
    void start(bool lookups = true) {
        ProgramOptions options = SilentOptions(cue.c_str(), store, dialogs);
        options.lookups = lookups;
        options.releaseChooser = &chooser;
        program = std::make_unique<Program>(options);
        program->start();
        shown.start();
    }

    QPushButton* button(int track) const {
        return program->window().findChild<QPushButton*>(QString("Command1_%1").arg(track));
    }
    QAction* action(const char* name) const { return program->window().findChild<QAction*>(name); }
    // Compares the whole tooltip, so an empty text asks whether the title is gone.
    bool titled(const QString& toolTip) const { return button(1)->toolTip() == toolTip; }

    // Asks from another process, as a desktop would, so the answer has really crossed the bus. A
    // failed call is reported, but the test goes on with the output it got.
    QString playerctl(const QStringList& arguments) {
        const ProcessResult result =
            RunProcess("playerctl", QStringList{"-p", "cd_vantor"} + arguments);
        EXPECT_EQ(result.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        return result.out.trimmed();
    }

    // The bus and the application before the server's socket.
    PrivateBus& bus = SessionBus();
    QApplication& application = TestApplication();
    TempFolder folder;
    std::string cue;
    TestHttpServer server;
    MemoryStore store;
    FakePlannerDialogs dialogs;
    FakeReleaseChooser chooser;
    // Declared after the folder, the server and the fakes, so it is destroyed before them.
    std::unique_ptr<Program> program;
    QElapsedTimer shown;
};

TEST_F(LookedUpTitlesInProgram, ServedTitlesShowEverywhereThenComeFromTheCacheWithoutServer) {
    writeSettings("");
    start();
    // Taken before the event loop runs again, so this is what the scan alone left on the form.
    const std::string list = program->vantor().form().Label2.caption;
    const PlayerState state = program->vantor().state();
    ASSERT_TRUE(RunUntil([&] { return titled("1. Song 1 - The Band"); }, 10'000))
        << button(1)->toolTip().toStdString() << "; " << server.log.size() << " requests";
    std::printf("window to titles: %lld ms\n", static_cast<long long>(shown.elapsed()));
    EXPECT_EQ(button(6)->toolTip(), "6. Song 6 - The Band");
    EXPECT_EQ(button(3)->accessibleName(), "Track 3: Song 3");
    // Only the names followed: the list, the captions and the state are as the scan left them.
    EXPECT_EQ(program->vantor().form().Label2.caption, list);
    EXPECT_EQ(program->vantor().state().PlayOrder, state.PlayOrder);
    EXPECT_EQ(button(3)->text(), "3");
    // Spanfill's "Add the disc's tracks" takes them too.
    const std::vector<DiscTrack> planned = TracksToPlan(program->vantor()).tracks();
    // Stops here if the count is wrong, since the next line reads the fifth entry.
    ASSERT_EQ(planned.size(), 6U);
    EXPECT_EQ(planned[4].title, "Song 5");

    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), "Song 1");
    EXPECT_EQ(playerctl({"metadata", "xesam:artist"}), "The Band");
    EXPECT_EQ(playerctl({"metadata", "xesam:album"}), "Official Album");
    // The cover is a second request and arrives after the titles, so it needs a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return !program->vantor().form().titles.cover.empty(); }, 10'000));
    QString art;
    // The result of the wait is not checked here: if the address stays empty, the test for a local
    // file below fails.
    RunUntil([&] { return !(art = playerctl({"metadata", "mpris:artUrl"})).isEmpty(); }, 5000);
    const QUrl url(art);
    EXPECT_TRUE(url.isLocalFile()) << art.toStdString();
    EXPECT_FALSE(QImage(url.toLocalFile()).isNull()) << art.toStdString();

    // One request for the disc and one for the cover, and nothing asked twice.
    ASSERT_EQ(server.log.size(), 2U);
    EXPECT_EQ(server.log[0].path, kDiscQuery);
    for (const TestHttpServer::Logged& logged : server.log)
        EXPECT_EQ(logged.userAgent.toStdString(), TitleLookup::UserAgent()) << logged.path.data();
    // The server's own times are compared, so the pause is measured where the requests arrive.
    EXPECT_GE(server.log[1].atMs - server.log[0].atMs, 1000) << "two requests within 1 s";

    // The program goes first and the server second, so the new program has nothing but the cache
    // to take titles from.
    program.reset();
    server.close();
    start();
    ASSERT_TRUE(RunUntil([&] { return titled("1. Song 1 - The Band"); }, 10'000));
    // The same address as before means the cached cover is used again.
    EXPECT_EQ(playerctl({"metadata", "mpris:artUrl"}), art);
}

// Off in the settings file, and off in the program's options whatever the file says (as every
// other test and tool builds the program): the server sees no connection at all.
TEST_F(LookedUpTitlesInProgram, LookupsOffOpenNoConnection) {
    // Each round turns lookups off in one place and leaves them on in the other. The menu item
    // follows the settings file, so it is still checked when the program's options are what
    // forbids them.
    for (const bool inSettings : {true, false}) {
        SCOPED_TRACE(inSettings ? "lookup=false" : "options");
        writeSettings(inSettings ? "lookup=false\n" : "");
        start(/*lookups=*/inSettings);
        // Here the wait is meant to run out: the full 1500 ms have to pass without a connection.
        EXPECT_FALSE(RunUntil([&] { return server.connections > 0; }, 1500));
        EXPECT_EQ(button(1)->toolTip(), "");
        EXPECT_EQ(action("lookup")->isChecked(), !inSettings);
        program.reset();
    }
}

TEST_F(LookedUpTitlesInProgram, TraxMenuChoosesTheReleaseAndTurnsLookupsOff) {
    writeSettings("");
    start();
    ASSERT_TRUE(RunUntil([&] { return titled("1. Song 1 - The Band"); }, 10'000));
    QStringList items;
    // Separators have no text, so they appear as a name followed by an equals sign.
    for (QAction* item : program->window().findChild<QMenu*>("tr")->actions())
        items << item->objectName() + "=" + item->text();
    EXPECT_EQ(items.join(' '),
              "spanfill=&Spanfill discSeparator= openImage=&Open disc image... "
              "recentDiscs=&Recent discs drive=&Drive eject=&Eject titlesSeparator= "
              "titles=&Titles... lookup=&Look up titles online");

    chooser.answer = 2;
    action("titles")->trigger();
    ASSERT_EQ(chooser.offered.size(), 3U);
    // The first release is the one in use before anybody has chosen.
    EXPECT_EQ(chooser.current, 0);
    EXPECT_EQ(chooser.offered[0],
              (ReleaseEntry{"Official Album", "The Band", "1992-03", "US", "", "Enhanced CD"}));
    // The test accepts either of the other two releases in third place and takes the expected song
    // from the title that was offered.
    const std::string picked = chooser.offered[2].title;
    const std::string first = picked == "Promo Pressing" ? "Promo 1" : "Reissue 1";
    // At once, in the handler itself.
    EXPECT_EQ(button(1)->toolTip().toStdString(), "1. " + first + " - The Band");
    EXPECT_NE(settingsText().find(kDiscId + "="), std::string::npos) << settingsText();

    chooser.answer = ReleaseChooser::kNoTitles;
    action("titles")->trigger();
    EXPECT_EQ(chooser.current, 2);
    EXPECT_EQ(button(1)->toolTip(), "");
    // Choosing no titles is saved as a choice for this disc, not as a missing entry.
    EXPECT_NE(settingsText().find(kDiscId + "=none"), std::string::npos) << settingsText();
    chooser.answer = 0;
    action("titles")->trigger();
    EXPECT_EQ(chooser.current, ReleaseChooser::kNoTitles);
    ASSERT_TRUE(RunUntil([&] { return titled("1. Song 1 - The Band"); }, 2000));

    // Counted before lookups go off and on again; the same count at the end shows that the titles
    // came back without a new request.
    const std::size_t asked = server.log.size();
    action("lookup")->trigger();
    EXPECT_FALSE(action("lookup")->isChecked());
    EXPECT_NE(settingsText().find("lookup=false"), std::string::npos) << settingsText();
    ASSERT_TRUE(RunUntil([&] { return titled(""); }, 2000));
    action("lookup")->trigger();
    EXPECT_TRUE(action("lookup")->isChecked());
    ASSERT_TRUE(RunUntil([&] { return titled("1. Song 1 - The Band"); }, 2000));
    EXPECT_EQ(server.log.size(), asked) << "a fresh cached answer is asked for again";
}

}  // namespace
}  // namespace vantor
