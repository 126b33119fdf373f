// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup with its real transport and timers against an HTTP server of the test's own on
// 127.0.0.1, serving answers in the service's shape: what the service and a real network do
// that a fake cannot show (headers on the wire, redirects, a connection refused or left hanging).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/LookupDisc.h"
#include "fakes/TempFolder.h"
#include "fakes/TestHttpServer.h"
#include "lookup/TitleLookup.h"
#include "lookup/WebClient.h"

namespace vantor {
namespace {

// Runs TitleLookup and WebClient with real sockets and timers; network answers arrive only while
// RunUntil turns the event loop. The fixture writes its server's address into the settings for
// both titles and covers, so both go there. A test sets replies by path, starts a lookup, and then
// reads the results in heard, the requests in server.log and the printed lines in messages.
// Application makes the one QCoreApplication on first use and keeps it for the whole run; its
// arguments are static because Qt goes on referring to them.
QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "lookup-server-test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QCoreApplication(argc, argv);
    return *application;
}

// Runs the event loop until `done` holds or `limit` has passed; whether it holds.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested first, so one that already holds returns without running any events.
    while (!done() && clock.elapsed() < limit.count()) {
        // Events run in slices of about 10 ms, with the condition looked at between them. The
        // timer is tied to this loop, so it cannot fire once the loop is gone.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, since the last slice may have fulfilled it just as the time ran out.
    return done();
}

using lookupdisc::Fixture;
using lookupdisc::kDiscPath;
using lookupdisc::kOfficial;
using lookupdisc::SixTracks;
// The length 15 counts four leading bytes, ten characters of text and the literal's closing zero,
// so that zero is served and compared too.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0 the cover", 15);

class LookupServer : public ::testing::Test {
protected:
    // The folder and the server are already made when this body runs, so the server's port is
    // known and can be written to the file before Settings reads it. EXPECT is used because ASSERT
    // cannot return from a constructor.
    LookupServer() {
        EXPECT_TRUE(server.listening());
        folder.write("cd-vantor.conf", "[online]\nmusicbrainz=" + server.base().toStdString() +
                                           "\ncoverart=" + server.base().toStdString() + "\n");
        settingsFile = std::make_unique<Settings>(folder.path("cd-vantor.conf"));
    }
    // Each lookup gets a transport and timers of its own, but all in one test share the cache
    // folder, so a later one can find what an earlier one stored.
    std::unique_ptr<TitleLookup> makeLookup() {
        return std::make_unique<TitleLookup>(*settingsFile, TitleCache(folder.path() / "cache"),
                                             QtHttpTransport(), QtLookupTimers(),
                                             &std::chrono::system_clock::now, messages);
    }
    // The titles the lookup of `toc` gives, once `done` holds for them.
    void lookUp(TitleLookup& lookup, const DiscToc& toc) {
        // Reports are appended as they come: a test waiting for the cover looks at the last one,
        // and the size tells how many there were.
        lookup.lookUp(toc,
                      [this](const Outcome<LookedUpTitles>& titles) { heard.push_back(titles); });
    }

    QCoreApplication& application = Application();  // before the server's socket
    TempFolder folder;
    TestHttpServer server;
    std::unique_ptr<Settings> settingsFile;  // once the test's servers are written into it
    std::ostringstream messages;
    std::vector<Outcome<LookedUpTitles>> heard;
};

TEST_F(LookupServer, ExactHitGivesTitlesAndACoverBehindARedirectThenTheCacheWithoutServer) {
    // A reply is a status, a body, headers and whether to leave the request hanging. A path holds
    // a list of them, so it can answer differently the next time.
    server.replies[kDiscPath] = {{200, Fixture("disc-three-releases.json"), {}, false}};
    server.replies[QByteArray("/release/") + kOfficial + "/front-250"] = {
        {307, "", {{"Location", "/images/front.jpg"}}, false}};
    server.replies["/images/front.jpg"] = {{200, kJpeg, {{"Content-Type", "image/jpeg"}}, false}};
    {
        // This lookup ends with the block, so the second one below can share nothing with it but
        // the files in the cache.
        const std::unique_ptr<TitleLookup> lookup = makeLookup();
        lookUp(*lookup, SixTracks());
        ASSERT_TRUE(RunUntil(
            [&] { return !heard.empty() && heard.back() && !heard.back()->coverUrl.empty(); },
            std::chrono::seconds(10)))
            << messages.str() << server.connections << " connections, " << server.log.size()
            << " requests";
    }
    // A copy, because heard is cleared before the second lookup and the cover's address is still
    // compared after it.
    const LookedUpTitles titles = heard.back().value();
    EXPECT_EQ(titles.releaseId, kOfficial);
    EXPECT_EQ(titles.text.tracks.at(1).title, "Song 1");
    // The cover's address is a local file URL, not the server's, so the bytes can be read straight
    // from the disk.
    const std::string cover =
        QUrl(QString::fromStdString(titles.coverUrl)).toLocalFile().toStdString();
    std::ifstream in(cover, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              kJpeg.toStdString());

    // The titles, the cover's first address and the one it redirects to.
    ASSERT_EQ(server.log.size(), 3U);
    EXPECT_EQ(server.log[0].path.left(kDiscPath.size()), kDiscPath);
    EXPECT_THAT(server.log[0].path.toStdString(),
                ::testing::HasSubstr("toc=1+6+95462+150+15363+32314+46592+63414+80489"));
    for (const TestHttpServer::Logged& logged : server.log) {
        EXPECT_EQ(logged.userAgent.toStdString(), TitleLookup::UserAgent());
    }
    // The answer and the cover's first request go to the same host (the test's), a second apart.
    EXPECT_GE(server.log[1].atMs - server.log[0].atMs, 990);
    // A followed redirect waits its turn like any other request. The bound of 990 lets time stamps
    // fall up to 10 ms short of a full second.
    EXPECT_GE(server.log[2].atMs - server.log[1].atMs, 990);

    // With the server closed, the titles and the cover below can only come from the cache.
    server.close();
    heard.clear();
    const std::unique_ptr<TitleLookup> again = makeLookup();
    lookUp(*again, SixTracks());
    // The event loop is not run after lookUp, so the report must have been made within that call.
    ASSERT_EQ(heard.size(), 1U) << "from the cache, at once";
    EXPECT_EQ(heard[0]->text.tracks.at(1).title, "Song 1");
    EXPECT_EQ(heard[0]->coverUrl, titles.coverUrl);
}

TEST_F(LookupServer, AnswersOfEachShapeGiveTheRightMediumTitles) {
    struct Case {
        const char* fixture;
        bool oneTrack;
        const char* firstTitle;
    };
    const Case cases[] = {
        {"disc-two-media.json", false, "Set disc 2 track 1"},
        {"fuzzy-releases.json", false, "Near 1"},
        {"cd-stub.json", true, "Only <b>Track</b>"},
    };
    // The one-track table whose disc ID is the one in the stub's path below.
    DiscToc one;
    one.first = one.last = 1;
    one.leadout = one.audioEnd = 44942;
    one.offsets = {150};
    one.data = {false};
    for (const Case& c : cases) {
        // Takes away the earlier case's reply, so a request for the wrong disc cannot be answered
        // by it.
        server.replies.clear();
        server.replies[c.oneTrack ? "/ws/2/discid/ANJa4DGYN_ktpzOwvVPtcjwP7mE-" : kDiscPath] = {
            {200, Fixture(c.fixture), {}, false}};
        heard.clear();
        const std::unique_ptr<TitleLookup> lookup = makeLookup();
        lookUp(*lookup, c.oneTrack ? one : SixTracks());
        ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, std::chrono::seconds(10)))
            << c.fixture;
        ASSERT_TRUE(heard[0]) << c.fixture << ": " << heard[0].reason();
        EXPECT_EQ(heard[0]->text.tracks.at(1).title, c.firstTitle) << c.fixture;
        // The first two cases ask for the same disc; without this the second would get the first
        // one's titles from the cache.
        std::filesystem::remove_all(folder.path() / "cache");
    }
}

TEST_F(LookupServer, ServiceUnavailableIsTriedAgainAfterItsRetryAfter) {
    // Replies of one path are given in order: the first request gets the 503 and the next one the
    // titles.
    server.replies[kDiscPath] = {{503, "", {{"Retry-After", "1"}}, false},
                                 {200, Fixture("disc-three-releases.json"), {}, false}};
    const std::unique_ptr<TitleLookup> lookup = makeLookup();
    lookUp(*lookup, SixTracks());
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(heard[0]) << heard[0].reason();
    // At least two, as requests for the cover may have followed by now.
    ASSERT_GE(server.log.size(), 2U);
    EXPECT_GE(server.log[1].atMs - server.log[0].atMs, 990);
}

TEST_F(LookupServer, BadAnswersAreGivenUpOnWithOneLine) {
    struct Case {
        QByteArray body;
        Failure failure;
    };
    // The second body is proper JSON padded with 1 << 20 = 1048576 spaces, so its size alone is
    // the reason to refuse it.
    const Case cases[] = {
        {"<html>Rate limited</html>", Failure::Malformed},
        {"{\"releases\": [" + QByteArray(1 << 20, ' ') + "]}", Failure::TooLarge},
        {R"({"error": "Not Found"})", Failure::NotFound},  // served as 404 below
    };
    for (const Case& c : cases) {
        server.replies[kDiscPath] = {
            {c.failure == Failure::NotFound ? 404 : 200, c.body, {}, false}};
        heard.clear();
        messages.str("");
        // The server's log runs on through all cases, so each counts from where it found it.
        const std::size_t asked = server.log.size();
        const std::unique_ptr<TitleLookup> lookup = makeLookup();
        lookUp(*lookup, SixTracks());
        ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, std::chrono::seconds(10)));
        ASSERT_FALSE(heard[0]);
        EXPECT_EQ(heard[0].failure(), c.failure) << heard[0].reason();
        // The condition never holds, so this simply runs events for 1200 ms: longer than the
        // second kept between requests, so that a second try would reach the log.
        RunUntil([] { return false; }, std::chrono::milliseconds(1200));
        // This also shows that a failure is not kept as an answer: the next case asks for the same
        // disc and must reach the server again.
        EXPECT_EQ(server.log.size(), asked + 1) << "asked once";
        const std::string said = messages.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(LookupServer, ServerThatNeverAnswersTimesOut) {
    server.replies["/hang"] = {{200, "", {}, true}};
    const std::unique_ptr<HttpTransport> transport = QtHttpTransport();
    const std::unique_ptr<LookupTimers> timers = QtLookupTimers();
    // The short limit of 300 ms makes the client give up long before the 10 seconds the test
    // itself waits.
    WebClient client(*transport, *timers, "test",
                     {std::chrono::milliseconds(300), WebClient::kPerHost});
    // Empty until the callback runs, which tells no answer yet from an answer that is a failure.
    std::optional<Outcome<QByteArray>> result;
    client.fetch(QUrl(server.base() + "/hang"), "application/json", 1000,
                 [&](Outcome<QByteArray> r) { result = std::move(r); });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(result->failure(), Failure::TimedOut) << result->reason();
    EXPECT_EQ(server.log.size(), 1U);
}

TEST_F(LookupServer, RefusedConnectionIsGivenUpOn) {
    // A server is started only to learn a free port and is then closed, so connecting to that
    // address is refused at once.
    std::unique_ptr<TestHttpServer> gone = std::make_unique<TestHttpServer>();
    const QString base = gone->base();
    gone.reset();
    const std::unique_ptr<HttpTransport> transport = QtHttpTransport();
    const std::unique_ptr<LookupTimers> timers = QtLookupTimers();
    WebClient client(*transport, *timers, "test");
    std::optional<Outcome<QByteArray>> result;
    client.fetch(QUrl(base + "/ws/2/discid/x"), "application/json", 1000,
                 [&](Outcome<QByteArray> r) { result = std::move(r); });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(result->failure(), Failure::Refused) << result->reason();
}

TEST_F(LookupServer, WithLookupsOffTheServerSeesNoConnection) {
    server.replies[kDiscPath] = {{200, Fixture("disc-three-releases.json"), {}, false}};
    settingsFile->setLookup(false);
    const std::unique_ptr<TitleLookup> lookup = makeLookup();
    lookUp(*lookup, SixTracks());
    // Gives a request that was merely delayed time to show itself.
    RunUntil([] { return false; }, std::chrono::milliseconds(1500));
    // Connections are counted and not only requests, so even one opened without asking anything
    // would fail the test.
    EXPECT_EQ(server.connections, 0);
    // With lookups off the callback is not called at all, not even with a failure.
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace vantor
