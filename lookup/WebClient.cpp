// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/WebClient.h"

#include <algorithm>
#include <utility>

namespace vantor {

namespace {

// Fetches web addresses with spacing between requests to a host, a time limit for each try,
// retries and redirects. fetch() enters a job under an id and schedule() gives it a turn; send()
// makes the request, and answered() either schedules the job again or passes the outcome to end().
// A job lives in jobs_ until end() or cancel() removes it, and only end() calls its callback.
// Timers and requests find their job by id, not by a kept pointer.
QString HostOf(const QUrl& url) {
    return url.scheme() + "://" + url.host() + ":" + QString::number(url.port());
}

bool Fetchable(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == "https" || url.scheme() == "http");
}

// The wait a 5xx answer asks for, in whole seconds; none when it names none we take.
std::optional<std::chrono::seconds> RetryAfter(const QByteArray& header) {
    bool number = false;
    // An empty header, the date form and a number too large for an int all fail here; the caller
    // then uses its own wait.
    const int seconds = header.trimmed().toInt(&number);
    if (!number || seconds < 0) {
        return std::nullopt;
    }
    // The cap matters because the time limit of a try starts only in send() and does not cover
    // this wait.
    return std::min(std::chrono::seconds(seconds), WebClient::kLongestRetryAfter);
}

}  // namespace

WebClient::WebClient(HttpTransport& transport, LookupTimers& timers, QByteArray userAgent,
                     Times times)
    : transport_(transport), timers_(timers), userAgent_(std::move(userAgent)), times_(times) {}

WebClient::WebClient(HttpTransport& transport, LookupTimers& timers, QByteArray userAgent)
    : WebClient(transport, timers, std::move(userAgent), Times()) {}

WebClient::~WebClient() {
    // cancel() erases from jobs_, so the loop takes the first job afresh each time instead of
    // iterating.
    while (!jobs_.empty()) {
        cancel(jobs_.begin()->first);
    }
}

int WebClient::fetch(const QUrl& url, QByteArray accept, qint64 limit, Done done) {
    const int id = ++last_;
    jobs_[id] = {url, std::move(accept), limit, std::move(done)};
    if (!Fetchable(url)) {
        // Fails by way of a timer, not by a direct call, so that the caller can store the id
        // before its callback runs.
        jobs_[id].timer = timers_.start(std::chrono::milliseconds(0), [this, id, url] {
            end(id, Problem{Failure::Malformed,
                            "not a web address: " + url.toDisplayString().toStdString()});
        });
        return id;
    }
    schedule(id, std::chrono::milliseconds(0));
    return id;
}

// The callback is dropped without being called. A waiting job has only a timer, a sent one also a
// request. An id that has ended or is unknown does nothing.
void WebClient::cancel(int id) {
    const auto found = jobs_.find(id);
    if (found == jobs_.end()) {
        return;
    }
    timers_.cancel(found->second.timer);
    if (found->second.request != 0) {
        transport_.cancel(found->second.request);
    }
    jobs_.erase(found);
}

void WebClient::schedule(int id, std::chrono::milliseconds after) {
    Job& job = jobs_.at(id);
    const LookupTimers::Time now = timers_.now();
    LookupTimers::Time turn = now + after;
    // The key holds scheme, host and port, so http and https on one host take turns separately.
    const QString host = HostOf(job.url);
    if (const auto next = nextTurn_.find(host); next != nextTurn_.end()) {
        turn = std::max(turn, next->second);
    }
    // Books the turn: with a perHost of 1000 ms, three fetches made together go at 0, 1000 and
    // 2000 ms. A retry that waits also holds back later fetches to that host. Cancelling a job
    // does not give its turn back.
    nextTurn_[host] = turn + times_.perHost;
    job.timer = timers_.start(std::chrono::duration_cast<std::chrono::milliseconds>(turn - now),
                              [this, id] { send(id); });
}

void WebClient::send(int id) {
    Job& job = jobs_.at(id);
    ++job.tries;
    job.request =
        transport_.get({job.url, userAgent_, job.accept, job.limit},
                       [this, id](Outcome<HttpAnswer> answer) { answered(id, std::move(answer)); });
    // Takes over the slot of the schedule timer, which has just fired. The jobs_.at() inside
    // relies on cancel() and answered() both stopping this timer before the job can go.
    job.timer = timers_.start(times_.tryTimeOut, [this, id] {
        Job& timedOut = jobs_.at(id);
        transport_.cancel(timedOut.request);
        timedOut.request = 0;
        end(id, Problem{Failure::TimedOut,
                        "no answer within " + std::to_string(times_.tryTimeOut.count()) + " ms"});
    });
}

void WebClient::answered(int id, Outcome<HttpAnswer> answer) {
    const auto found = jobs_.find(id);
    if (found == jobs_.end()) {
        return;
    }
    Job& job = found->second;
    timers_.cancel(job.timer);
    // Cleared so that a cancel() during a later wait does not reach for a request that is over.
    job.request = 0;
    if (!answer) {
        // A transport failure ends the job at once, as a time-out does; only 5xx answers are tried
        // again.
        end(id, Failed<QByteArray>(answer));
        return;
    }
    const int status = answer->status;
    if (status == 200) {
        if (answer->body.size() > job.limit) {
            end(id, Problem{Failure::TooLarge,
                            "the answer is larger than " + std::to_string(job.limit) + " bytes"});
            return;
        }
        end(id, std::move(answer->body));
        return;
    }
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
        const QUrl next = job.url.resolved(QUrl::fromEncoded(answer->location));
        // An empty location would resolve to the very address just asked, so it is refused before
        // the rest is looked at.
        if (answer->location.isEmpty() || !Fetchable(next)) {
            end(id, Problem{Failure::Malformed, "a redirect to no usable address"});
        } else if (job.redirects >= kRedirects) {
            end(id, Problem{Failure::Refused,
                            "more than " + std::to_string(kRedirects) + " redirects"});
        } else if (job.url.scheme() == "https" && next.scheme() != "https") {
            end(id, Problem{Failure::Refused,
                            "a redirect from https to " + next.scheme().toStdString()});
        } else {
            ++job.redirects;
            // Changed before schedule(), which takes the turn from the new address's host.
            job.url = next;
            schedule(id, std::chrono::milliseconds(0));
        }
        return;
    }
    if (status >= 500 && status <= 599 && job.tries < kTries) {
        const std::optional<std::chrono::seconds> asked = RetryAfter(answer->retryAfter);
        // Without a usable header the wait doubles: 1 s after the first try, 2 s after the second,
        // for as long as kTries allows.
        const std::chrono::milliseconds wait =
            asked ? std::chrono::milliseconds(*asked)
                  : std::chrono::milliseconds(1000 << (job.tries - 1));
        schedule(id, wait);
        return;
    }
    if (status == 404) {
        end(id, Problem{Failure::NotFound, "not found (HTTP 404)"});
        return;
    }
    // Reached by a 5xx whose tries are used up, and by statuses not handled above, such as 403.
    end(id, Problem{status >= 500 ? Failure::Busy : Failure::Refused,
                    "HTTP " + std::to_string(status) +
                        (status >= 500 ? " after " + std::to_string(job.tries) + " tries" : "")});
}

void WebClient::end(int id, Outcome<QByteArray> result) {
    const auto found = jobs_.find(id);
    if (found == jobs_.end()) {
        return;
    }
    // The job is taken out before the callback runs, because that may call fetch() or cancel() and
    // so change jobs_. Neither timer nor request is stopped here; callers must have seen to both.
    Done done = std::move(found->second.done);
    jobs_.erase(found);
    done(std::move(result));
}

}  // namespace vantor
