// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "common/Outcome.h"
#include "lookup/HttpTransport.h"
#include "lookup/LookupTimers.h"

namespace vantor {

// A polite client of a public web service, over a transport and timers handed in:
//  - at most one request a second to each host, however many are asked for;
//  - an answer 5xx is tried again after its Retry-After (in seconds, at most a minute) or else
//    after 1, 2, 4, 8 s, at most kTries tries in all;
//  - each try has kTryTimeOut to answer; a time-out, a connection that fails, a 404 or any
//    other answer ends the fetch with its problem, tried no more;
//  - redirects are followed, at most kRedirects, never from https to anything else;
//  - an answer's body is cut off at the fetch's limit: past it the fetch fails (TooLarge).
// One thread: the one the transport and the timers answer on.
class WebClient {
public:
    static constexpr int kTries = 5;
    static constexpr int kRedirects = 3;
    static constexpr std::chrono::milliseconds kTryTimeOut{10000};
    // A little over the service's one request a second: a request reaches the server a little
    // after it leaves, and the next may reach it sooner, so a second exactly would be seen as less.
    static constexpr std::chrono::milliseconds kPerHost{1050};
    static constexpr std::chrono::seconds kLongestRetryAfter{60};

    using Done = std::function<void(Outcome<QByteArray>)>;

    // The times above; a test against a real server that never answers shortens the time-out.
    struct Times {
        std::chrono::milliseconds tryTimeOut = kTryTimeOut;
        std::chrono::milliseconds perHost = kPerHost;
    };

    // Both must outlive the client.
    WebClient(HttpTransport& transport, LookupTimers& timers, QByteArray userAgent, Times times);
    WebClient(HttpTransport& transport, LookupTimers& timers, QByteArray userAgent);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Fetches `url` (an http or https URL); `done` gets the body of its 200 answer or the
    // problem, later, never within fetch(). An id for cancel().
    int fetch(const QUrl& url, QByteArray accept, qint64 limit, Done done);
    // `done` of the fetch is never called. Unknown or ended ids are ignored.
    void cancel(int id);

private:
    struct Job {
        QUrl url;
        QByteArray accept;
        qint64 limit = 0;
        Done done;
        int tries = 0;
        int redirects = 0;
        int timer = 0;    // the wait for the host's turn, the back-off, or the try's time-out
        int request = 0;  // the transport's, while a try is under way
    };

    // Sends the job's next try when its host's turn comes, `after` from now at the earliest.
    void schedule(int id, std::chrono::milliseconds after);
    void send(int id);
    void answered(int id, Outcome<HttpAnswer> answer);
    void end(int id, Outcome<QByteArray> result);

    HttpTransport& transport_;
    LookupTimers& timers_;
    const QByteArray userAgent_;
    const Times times_;
    std::map<int, Job> jobs_;
    // When each host (scheme, host and port) may next be sent a request.
    std::map<QString, LookupTimers::Time> nextTurn_;
    int last_ = 0;
};

}  // namespace vantor
