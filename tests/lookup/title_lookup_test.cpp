// SPDX-License-Identifier: GPL-3.0-or-later
// The facade the player uses: a disc's titles from the cache at once, from the service when it
// has to ask, the user's choice kept, covers fetched and kept, and nothing at all with lookups off.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/FakeLookup.h"
#include "fakes/LookupDisc.h"
#include "fakes/TempFolder.h"
#include "lookup/TitleLookup.h"

namespace vantor {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Runs a whole TitleLookup on a temporary folder, a fake transport and timers moved by hand.
// lookUp() starts a lookup and collects whatever its callback gets in heard, serve() lets time
// pass and answers the open request, and last() gives the newest titles. makeLookup() stands for a
// restart of the player: the folder, settings and messages stay, while the lookup, its timers and
// the list of sent requests start afresh. The age of the cache follows wallNow, which moving the
// timers does not change.
const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "lookup";

// Binary mode keeps the bytes as they are on disk, which the comparison with the cached file in
// DamagedCacheIsIgnoredAndReplaced depends on.
QByteArray Fixture(const char* name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The disc id of SixTracks(). It is also the name of the cached answer's file and the key of the
// user's choice in the settings.
const std::string kDisc = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
const std::string kOfficial = "22222222-2222-4222-8222-222222222222";
const std::string kPromo = "11111111-1111-4111-8111-111111111111";
// The length is 4 bytes of escapes and 16 of text. The space after \xE0 is needed, since a letter
// a directly behind it would be read as one more hex digit.
const QByteArray kJpeg("\xFF\xD8\xFF\xE0 a small picture", 20);

using lookupdisc::SixTracks;

class TitleLookupTest : public ::testing::Test {
protected:
    // The body runs once every member is built, so makeLookup() can already use the folder,
    // settings and messages.
    TitleLookupTest() { makeLookup(); }

    void makeLookup() {
        // The old lookup owns the old timers and transport, so from here until they are set again
        // below, the two raw pointers must not be used.
        lookup.reset();
        auto fakeTimers = std::make_unique<ManualTimers>();
        auto fakeTransport = std::make_unique<FakeTransport>(*fakeTimers);
        // Taken before ownership moves into the lookup. Moving a unique_ptr leaves the object
        // where it is, so these pointers, and the transport's reference to the timers, stay good
        // for as long as the lookup lives.
        timers = fakeTimers.get();
        transport = fakeTransport.get();
        lookup = std::make_unique<TitleLookup>(
            settings, TitleCache(cacheFolder()), std::move(fakeTransport), std::move(fakeTimers),
            [this] { return wallNow; }, messages);
    }
    std::filesystem::path cacheFolder() const { return folder.path() / "cache" / "cd-vantor"; }
    std::filesystem::path cachedAnswer() const { return cacheFolder() / (kDisc + ".json"); }

    // The callback may run before this returns, when the cache has the answer, and again later for
    // a choice or a cover. Each call adds one entry to heard.
    void lookUp() {
        lookup->lookUp(SixTracks(),
                       [this](const Outcome<LookedUpTitles>& titles) { heard.push_back(titles); });
    }
    // Answers the one request under way, once its turn has come.
    void serve(int status, const QByteArray& body, QByteArray location = {}) {
        timers->advance(seconds(1));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(transport->open(), 1);
        transport->answer(status, body, std::move(location));
    }
    // The reference points into heard and is good only until the next callback adds an entry. Call
    // last() again after choose(), lookUp() or an answer, or copy what is needed.
    const LookedUpTitles& last() const {
        EXPECT_FALSE(heard.empty());
        EXPECT_TRUE(heard.back()) << heard.back().reason();
        return heard.back().value();
    }
    // Each message is one line, so counting line ends counts the messages. They add up across
    // makeLookup(), so tests compare with an earlier count.
    int saidLines() const {
        const std::string text = messages.str();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // The order matters: the settings path comes from folder, and lookup is declared after the
    // messages and the clock it uses, so it is destroyed before them.
    TempFolder folder;
    Settings settings{folder.path("config/cd-vantor/cd-vantor.conf")};
    std::ostringstream messages;
    std::chrono::system_clock::time_point wallNow = std::chrono::system_clock::now();
    ManualTimers* timers = nullptr;
    FakeTransport* transport = nullptr;
    std::unique_ptr<TitleLookup> lookup;
    std::vector<Outcome<LookedUpTitles>> heard;
};

TEST_F(TitleLookupTest, AsksTheServiceByDiscIdAndToc) {
    lookUp();
    EXPECT_TRUE(heard.empty());
    // The request is sent from a timer and not within lookUp(), so even a wait of zero has to be
    // played out.
    timers->advance(milliseconds(0));
    ASSERT_EQ(transport->sent.size(), 1U);
    const HttpRequest& request = transport->sent[0].request;
    // The TOC goes as first track, last track, lead-out and then the six starts, joined by plus
    // signs. The lead-out stands before the starts, not after them.
    EXPECT_EQ(request.url.toString(QUrl::FullyEncoded).toStdString(),
              "https://musicbrainz.org/ws/2/discid/" + kDisc +
                  "?toc=1+6+95462+150+15363+32314+46592+63414+80489"
                  "&inc=recordings+artist-credits&fmt=json");
    EXPECT_THAT(request.userAgent.toStdString(),
                ::testing::MatchesRegex("CD-Vantor/[0-9.]+ \\( [^ ]+ \\)"));
    EXPECT_EQ(request.limit, 1 << 20);
}

TEST_F(TitleLookupTest, AnswerGivesTheDefaultReleasesTitlesAndIsKept) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    const LookedUpTitles& titles = last();
    EXPECT_EQ(titles.discId, kDisc);
    EXPECT_EQ(titles.releaseId, kOfficial);
    EXPECT_FALSE(titles.chosenByUser);
    EXPECT_EQ(titles.text.album, (TrackText{"Official Album", "The Band"}));
    ASSERT_EQ(titles.text.tracks.size(), 6U);
    EXPECT_EQ(titles.text.tracks.at(3).title, "Song 3");
    // The list is in order of preference, not as served: the promotion, first in the fixture, is
    // last here.
    ASSERT_EQ(titles.releases.size(), 3U);
    EXPECT_EQ(titles.releases[2].releaseId, kPromo);
    EXPECT_EQ(titles.releases[0].format, "Enhanced CD");
    EXPECT_TRUE(std::filesystem::is_regular_file(cachedAnswer()));
}

TEST_F(TitleLookupTest, CachedAnswerGivesTitlesAtOnceWithNoRequest) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    makeLookup();
    heard.clear();
    lookUp();
    ASSERT_EQ(heard.size(), 1U) << "before lookUp() returns";
    EXPECT_EQ(last().releaseId, kOfficial);
    // Long enough for any request that was merely put off to show up.
    timers->advance(hours(1));
    // The cover of the release is still asked for; the answer is not.
    for (const FakeTransport::Sent& sent : transport->sent) {
        EXPECT_FALSE(sent.request.url.path().startsWith("/ws/2/"));
    }
}

TEST_F(TitleLookupTest, AnswerOlderThanThirtyDaysIsShownAndAskedForAgain) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    // Both ages are tried on the one file cached above, 696 and 744 hours against a limit of 720.
    // The younger case comes first and sends no request for the answer, so the file is still the
    // old one for the second.
    for (const auto& [age, asked] : {std::pair{hours(24 * 29), false}, {hours(24 * 31), true}}) {
        wallNow = std::chrono::system_clock::now() + age;
        makeLookup();
        heard.clear();
        lookUp();
        // Even the outdated answer is given at once, and the new request does not hold it back.
        ASSERT_EQ(heard.size(), 1U);
        timers->advance(seconds(1));
        const bool answerAsked = std::any_of(
            transport->sent.begin(), transport->sent.end(), [](const FakeTransport::Sent& sent) {
                return sent.request.url.path().startsWith("/ws/2/discid/");
            });
        EXPECT_EQ(answerAsked, asked) << age.count() << " hours";
    }
}

TEST_F(TitleLookupTest, DamagedCacheIsIgnoredAndReplaced) {
    std::filesystem::create_directories(cacheFolder());
    // Cut off in the middle of a word, as JSON that cannot be parsed. It must give neither titles
    // nor a failure, only a message and a normal request.
    folder.write((std::filesystem::path("cache/cd-vantor") / (kDisc + ".json")).string(),
                 "{\"releases\": [tru");
    lookUp();
    EXPECT_TRUE(heard.empty());
    serve(200, Fixture("disc-three-releases.json"));
    EXPECT_EQ(last().releaseId, kOfficial);
    EXPECT_EQ(folder.read((std::filesystem::path("cache/cd-vantor") / (kDisc + ".json")).string()),
              Fixture("disc-three-releases.json").toStdString());
    EXPECT_THAT(messages.str(), ::testing::HasSubstr("damaged"));
}

TEST_F(TitleLookupTest, CacheThatIsNoRegularFileIsNotRead) {
    std::filesystem::create_directories(cachedAnswer());  // a folder in its place
    lookUp();
    EXPECT_TRUE(heard.empty());
    timers->advance(seconds(1));
    EXPECT_EQ(transport->open(), 1);
}

TEST_F(TitleLookupTest, ChoiceOverridesTheDefaultIsKeptAndSurvivesARestart) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    // No answer is served from here on: each choice is worked out from the answer already held and
    // told through the callback given to lookUp().
    lookup->choose(kPromo);
    EXPECT_EQ(last().releaseId, kPromo);
    EXPECT_TRUE(last().chosenByUser);
    EXPECT_EQ(last().text.album.title, "Promo Pressing");
    {
        // A second Settings on the same path sees only what has reached the file, so this proves
        // that choose() has written it.
        Settings again(settings.path());
        EXPECT_EQ(again.chosenRelease(QString::fromStdString(kDisc)).toStdString(), kPromo);
    }
    lookup->choose(Settings::kNoTitles);
    EXPECT_TRUE(last().text.tracks.empty());
    EXPECT_EQ(last().releaseId, "");
    EXPECT_EQ(last().releases.size(), 3U) << "still there to choose from";
    // An empty id takes the choice back, which differs from kNoTitles, the choice to see none.
    lookup->choose("");
    EXPECT_EQ(last().releaseId, kOfficial);
}

TEST_F(TitleLookupTest, ChoiceNoLongerInARefreshedAnswerFallsBackAndIsSaidOnce) {
    settings.setChosenRelease(QString::fromStdString(kDisc),
                              "99999999-9999-4999-8999-999999999999");
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    EXPECT_EQ(last().releaseId, kOfficial);
    EXPECT_FALSE(last().chosenByUser);
    const int lines = saidLines();
    EXPECT_EQ(lines, 1) << messages.str();
    // The second lookup meets the same stale choice in the cached answer. It must fall back again,
    // but without another message.
    lookUp();
    EXPECT_EQ(last().releaseId, kOfficial);
    EXPECT_EQ(saidLines(), lines);
}

TEST_F(TitleLookupTest, FrontCoverIsFetchedKeptAndGivenAsAFileUrl) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    // The titles do not wait for the picture. They come first with no cover, and the callback is
    // called again once it is there.
    EXPECT_EQ(last().coverUrl, "");
    timers->advance(seconds(1));
    // The cover is on another host than the answer, so it need not wait for a turn after the first
    // request.
    ASSERT_EQ(transport->open(), 1);
    EXPECT_EQ(transport->sent.back().request.url.toString().toStdString(),
              "https://coverartarchive.org/release/" + kOfficial + "/front-250");
    EXPECT_EQ(transport->sent.back().request.limit, 2 << 20);
    transport->answer(200, kJpeg);
    const std::string url = last().coverUrl;
    ASSERT_THAT(url, ::testing::StartsWith("file:///"));
    const QString file = QUrl(QString::fromStdString(url)).toLocalFile();
    std::ifstream in(file.toStdString(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              kJpeg.toStdString());
}

TEST_F(TitleLookupTest, ReleaseWithoutAFrontCoverOrAUuidAsksForNone) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    lookup->choose(kPromo);  // its answer says it has no front cover
    timers->advance(seconds(5));
    // Counted after the wait, so requests of the first half are in the number and only those of
    // the second are judged below.
    const std::size_t sent = transport->sent.size();

    QByteArray answer = Fixture("disc-three-releases.json");
    // Replaces the id wherever it occurs, with text that would lead out of the cache folder if
    // used as a file name. The release then counts as having no id, but its titles are still
    // shown.
    answer.replace(kOfficial.c_str(), "../../../../../tmp/x");
    // Both steps are needed before the next lookup: the kept choice would pick the promotion
    // again, and the cached file would answer in place of the altered one.
    settings.setChosenRelease(QString::fromStdString(kDisc), {});
    std::filesystem::remove(cachedAnswer());
    lookUp();
    serve(200, answer);
    EXPECT_EQ(last().releaseId, "");
    EXPECT_EQ(last().text.album.title, "Official Album");
    timers->advance(seconds(5));
    EXPECT_EQ(transport->sent.size(), sent + 1) << "the answer only: no cover";
}

TEST_F(TitleLookupTest, NotFoundAndUnreachableAreSaidOnceAndNotAskedAgain) {
    struct Case {
        Outcome<HttpAnswer> answer;
        Failure failure;
    };
    const std::vector<Case> cases = {
        {HttpAnswer{404, R"({"error": "Not Found"})", {}, {}}, Failure::NotFound},
        {Problem{Failure::Refused, "the connection was refused"}, Failure::Refused},
        {HttpAnswer{200, "<html>", {}, {}}, Failure::Malformed},
    };
    for (const Case& c : cases) {
        // A new lookup for each case, so that the one request expected is counted from zero and
        // nothing is remembered from the failure before.
        makeLookup();
        heard.clear();
        const int before = saidLines();
        lookUp();
        timers->advance(seconds(1));
        transport->answer(c.answer);
        // An hour without a second request or callback: a failure is final for this lookup.
        timers->advance(hours(1));
        EXPECT_EQ(transport->sent.size(), 1U);
        ASSERT_EQ(heard.size(), 1U);
        EXPECT_EQ(heard[0].failure(), c.failure);
        EXPECT_EQ(saidLines(), before + 1) << messages.str();
        // A failure leaves nothing in the cache, not even the page served with status 200. The
        // next case relies on this to start without an answer.
        EXPECT_FALSE(std::filesystem::exists(cachedAnswer()));
    }
}

TEST_F(TitleLookupTest, StubGivesItsTitles) {
    // One audio track from frame 150 to the lead-out at 44942, a different disc from the others
    // and so with an id of its own.
    DiscToc one;
    one.first = one.last = 1;
    one.leadout = one.audioEnd = 44942;
    one.offsets = {150};
    one.data = {false};
    lookup->lookUp(one, [this](const Outcome<LookedUpTitles>& titles) { heard.push_back(titles); });
    serve(200, Fixture("cd-stub.json"));
    EXPECT_EQ(last().discId, "ANJa4DGYN_ktpzOwvVPtcjwP7mE-");
    EXPECT_EQ(last().text.album, (TrackText{"My Mix <img src=x>", "Someone & Co"}));
    EXPECT_EQ(last().text.tracks.at(1), (TrackText{"Only <b>Track</b>", "Someone"}));
    EXPECT_EQ(last().releaseId, "");
}

TEST_F(TitleLookupTest, WithLookupsOffNothingIsAskedNorRead) {
    lookUp();
    serve(200, Fixture("disc-three-releases.json"));
    timers->advance(seconds(5));
    // The folder now holds an answer for this disc. With lookups off it must stay unread, and the
    // callback gets nothing, not even a failure.
    settings.setLookup(false);
    makeLookup();
    heard.clear();
    lookUp();
    timers->advance(hours(1));
    EXPECT_TRUE(transport->sent.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(TitleLookupTest, ADiscChangeCancelsTheLookupUnderWay) {
    lookUp();
    timers->advance(milliseconds(0));
    // The request is already out at this point, so forgetting the disc has to cancel it in the
    // transport and also keep the callback silent.
    lookup->forget();
    EXPECT_EQ(transport->open(), 0);
    timers->advance(hours(1));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace vantor
