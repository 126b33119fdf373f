// SPDX-License-Identifier: GPL-3.0-or-later
// The web client's rules on a fake transport and hand-moved timers: the rate per host, the
// back-off on 5xx, the time-out of each try, what ends a fetch for good, redirects and size.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "fakes/FakeLookup.h"
#include "lookup/WebClient.h"

namespace vantor {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Drives a WebClient through its fetches without network or real time. fetch() files a request and
// keeps its outcome in results, timers.advance() lets requests go out and waits run down, and
// transport.answer() plays the server for the request under way. Since the transport notes the
// time of each request, tests can check a wait to the millisecond by looking once just before its
// end and once at it. Client, timers and transport last for a whole test, so a host's turn carries
// over from one fetch to the next.
class WebClientRules : public ::testing::Test {
protected:
    // Returns the id that cancel() takes. The default limit is 1000 bytes, which the case of a
    // 1001-byte body goes over by one.
    int fetch(const char* url, qint64 limit = 1000) {
        return client.fetch(
            QUrl(url), "application/json", limit,
            [this](Outcome<QByteArray> result) { results.push_back(std::move(result)); });
    }
    // Needs at least one request sent and i below their number, so assert the size of sent before
    // calling it.
    milliseconds sentAfterFirst(std::size_t i) const {
        return std::chrono::duration_cast<milliseconds>(transport.sent[i].at -
                                                        transport.sent[0].at);
    }

    // Declared in order of need: the transport is built on the timers and the client on both, and
    // they are destroyed the other way round.
    ManualTimers timers;
    FakeTransport transport{timers};
    WebClient client{transport, timers, "CD-Vantor/3.0 ( https://example.org )"};
    std::vector<Outcome<QByteArray>> results;
};

TEST_F(WebClientRules, SendsTheUserAgentAndGivesTheBody) {
    fetch("https://musicbrainz.org/ws/2/discid/x");
    // Sending only from a timer means the caller has the id in hand before anything can happen to
    // the fetch.
    EXPECT_TRUE(transport.sent.empty()) << "never within fetch()";
    timers.advance(milliseconds(0));
    ASSERT_EQ(transport.sent.size(), 1U);
    EXPECT_EQ(transport.sent[0].request.userAgent, "CD-Vantor/3.0 ( https://example.org )");
    EXPECT_EQ(transport.sent[0].request.limit, 1000);
    transport.answer(200, "{}");
    ASSERT_EQ(results.size(), 1U);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(*results[0], "{}");
    EXPECT_EQ(timers.pending(), 0U) << "the time-out is cancelled";
}

TEST_F(WebClientRules, OneRequestASecondPerHost) {
    // None of these requests is answered, so the turn is counted from one sending to the next and
    // does not wait for an answer. The sendings fall at 0 for both hosts, then at one and two
    // turns for the host with three requests.
    for (int i = 0; i < 3; ++i) {
        fetch("https://musicbrainz.org/a");
    }
    fetch("https://coverartarchive.org/b");
    timers.advance(milliseconds(0));
    ASSERT_EQ(transport.sent.size(), 2U) << "one per host at once";
    EXPECT_EQ(transport.sent[1].request.url.host(), "coverartarchive.org");
    const milliseconds turn = WebClient::kPerHost;
    ASSERT_GT(turn, seconds(1)) << "never two within a second, as the server sees them";
    timers.advance(turn - milliseconds(1));
    EXPECT_EQ(transport.sent.size(), 2U);
    timers.advance(milliseconds(1));
    ASSERT_EQ(transport.sent.size(), 3U);
    timers.advance(turn);
    ASSERT_EQ(transport.sent.size(), 4U);
    EXPECT_EQ(sentAfterFirst(2), turn);
    EXPECT_EQ(sentAfterFirst(3), 2 * turn);
}

TEST_F(WebClientRules, ServerErrorsBackOffOneTwoFourEightAndStopAfterFiveTries) {
    fetch("https://musicbrainz.org/a");
    timers.advance(milliseconds(0));
    // Counts the requests sent so far and picks the status: 503 after odd tries and 500 after even
    // ones, so both are shown to be tried again.
    std::size_t tries = 1;
    // The first wait is also the host's turn, which is a little over a second.
    for (const milliseconds wait :
         {std::max<milliseconds>(seconds(1), WebClient::kPerHost), milliseconds(seconds(2)),
          milliseconds(seconds(4)), milliseconds(seconds(8))}) {
        // The answer comes at the very moment of sending, so back-off and host's turn start
        // together and the longer one decides.
        transport.answer(tries % 2 == 0 ? 500 : 503, "busy");
        timers.advance(wait - milliseconds(1));
        ASSERT_EQ(transport.sent.size(), tries) << "waits " << wait.count() << " ms";
        timers.advance(milliseconds(1));
        ASSERT_EQ(transport.sent.size(), ++tries);
    }
    EXPECT_TRUE(results.empty());
    // The fifth answer is the last. The outcome comes only now, as the loop must have ended with
    // no result.
    transport.answer(503, "busy");
    timers.advance(seconds(600));
    EXPECT_EQ(transport.sent.size(), 5U);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].failure(), Failure::Busy);
}

TEST_F(WebClientRules, RetryAfterIsWaitedAndThenTheAnswerGiven) {
    fetch("https://musicbrainz.org/a");
    timers.advance(milliseconds(0));
    // The server's 3 seconds replace the shorter first back-off, so nothing may be sent at 2999 ms
    // and the second try goes at 3000.
    transport.answer(503, "", {}, "3");
    timers.advance(milliseconds(2999));
    EXPECT_EQ(transport.sent.size(), 1U);
    timers.advance(milliseconds(1));
    ASSERT_EQ(transport.sent.size(), 2U);
    transport.answer(200, "ok");
    ASSERT_EQ(results.size(), 1U);
    EXPECT_TRUE(results[0]);
}

TEST_F(WebClientRules, ATryThatTakesTenSecondsEndsTheFetchWithoutAnotherTry) {
    fetch("https://musicbrainz.org/a");
    timers.advance(milliseconds(0));
    // The limit runs from the sending of the try, which the zero advance above has brought about.
    // Unlike a 5xx answer, running out of time is not tried again, and the request is cancelled in
    // the transport.
    timers.advance(milliseconds(9999));
    EXPECT_TRUE(results.empty());
    timers.advance(milliseconds(1));
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].failure(), Failure::TimedOut);
    EXPECT_EQ(transport.cancelled, 1);
    timers.advance(seconds(600));
    EXPECT_EQ(transport.sent.size(), 1U);
}

TEST_F(WebClientRules, FailuresThatEndTheFetchAtOnce) {
    struct Case {
        Outcome<HttpAnswer> answer;
        Failure failure;
    };
    // A Problem is a failure of the transport itself and keeps its kind. An HttpAnswer is judged
    // by the client: by status, by size against the limit, and for a redirect by its target, which
    // is absent in one case and not a web address in the other.
    const std::vector<Case> cases = {
        {Problem{Failure::Refused, "the connection was refused"}, Failure::Refused},
        {Problem{Failure::NotFound, "the server's name does not resolve"}, Failure::NotFound},
        {Problem{Failure::Refused, "TLS error"}, Failure::Refused},
        {Problem{Failure::Unreadable, "network unreachable"}, Failure::Unreadable},
        {HttpAnswer{404, "not found", {}, {}}, Failure::NotFound},
        {HttpAnswer{400, "", {}, {}}, Failure::Refused},
        {HttpAnswer{200, QByteArray(1001, 'x'), {}, {}}, Failure::TooLarge},
        {HttpAnswer{302, "", {}, {}}, Failure::Malformed},
        {HttpAnswer{302, "", "ftp://example.org/x", {}}, Failure::Malformed},
    };
    for (const Case& c : cases) {
        results.clear();
        // The transport is shared by all cases, so each counts from here. The 600 seconds at the
        // end of a case also let the host's turn pass, so the next request goes out within a
        // second.
        const std::size_t before = transport.sent.size();
        fetch("https://musicbrainz.org/a");
        timers.advance(seconds(1));
        ASSERT_EQ(transport.sent.size(), before + 1);
        transport.answer(c.answer);
        timers.advance(seconds(600));
        EXPECT_EQ(transport.sent.size(), before + 1) << "no further try";
        ASSERT_EQ(results.size(), 1U);
        ASSERT_FALSE(results[0]);
        EXPECT_EQ(results[0].failure(), c.failure) << results[0].reason();
    }
}

TEST_F(WebClientRules, RedirectsAreFollowedThreeTimesAndNeverOffHttps) {
    fetch("https://coverartarchive.org/release/x/front-250");
    timers.advance(milliseconds(0));
    transport.answer(307, "", "https://archive.org/download/x.jpg");
    // Another host has a turn of its own, so the redirect is followed without a wait.
    timers.advance(milliseconds(0));
    ASSERT_EQ(transport.sent.size(), 2U);
    EXPECT_EQ(transport.sent[1].request.url, QUrl("https://archive.org/download/x.jpg"));
    // A target without a host is resolved against the address that sent it, archive.org, and not
    // against the one first asked for.
    transport.answer(302, "", "/elsewhere/x.jpg");
    timers.advance(WebClient::kPerHost);  // the same host again: its turn
    ASSERT_EQ(transport.sent.size(), 3U);
    EXPECT_EQ(transport.sent[2].request.url, QUrl("https://archive.org/elsewhere/x.jpg"));
    transport.answer(301, "", "https://ia800.archive.org/x.jpg");
    // Hosts are told apart by their full name, so ia800.archive.org does not wait for archive.org.
    timers.advance(milliseconds(0));
    ASSERT_EQ(transport.sent.size(), 4U);
    // The fourth redirect. One request and three redirects followed make the 4 sent, and this one
    // ends the fetch as refused instead of being sent.
    transport.answer(302, "", "https://ia801.archive.org/x.jpg");
    timers.advance(seconds(10));
    EXPECT_EQ(transport.sent.size(), 4U);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].failure(), Failure::Refused);

    results.clear();
    fetch("https://coverartarchive.org/release/y/front-250");
    timers.advance(WebClient::kPerHost);
    // Even the first redirect is refused when it leads to plain http, so the fifth request is the
    // last one sent.
    transport.answer(302, "", "http://archive.org/y.jpg");
    timers.advance(seconds(10));
    EXPECT_EQ(transport.sent.size(), 5U);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].failure(), Failure::Refused);
}

TEST_F(WebClientRules, CancelledFetchSaysNothingAndSendsNoMore) {
    const int id = fetch("https://musicbrainz.org/a");
    timers.advance(milliseconds(0));
    // Puts the fetch between two tries, with no request open and only the back-off running.
    // Cancelling must take that timer away too, or the second try would go out later.
    transport.answer(503, "");
    client.cancel(id);
    timers.advance(seconds(60));
    EXPECT_EQ(transport.sent.size(), 1U);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(timers.pending(), 0U);
}

}  // namespace
}  // namespace vantor
