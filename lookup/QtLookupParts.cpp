// SPDX-License-Identifier: GPL-3.0-or-later
// The real timers and transport, over Qt's event loop and QNetworkAccessManager.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <map>
#include <utility>

#include "lookup/HttpTransport.h"
#include "lookup/LookupTimers.h"

namespace vantor {

namespace {

// Runs the lookup's timers and GET requests on Qt objects, behind the two interfaces. Both classes
// hand out rising ids and map each id to its live Qt object; an entry in the map means its
// callback is still owed. Firing, answering and cancelling take the entry out before a callback
// runs, so it runs at most once and may itself start or cancel work. Objects that may be in the
// middle of a signal are freed with deleteLater, not delete.
class QtTimers final : public LookupTimers {
public:
    ~QtTimers() override {
        for (auto& [id, timer] : timers_) {
            // Deleting a pending timer drops its connection, and `due` with it, uncalled.
            delete timer;
        }
    }
    QtTimers() = default;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    Time now() const override { return std::chrono::steady_clock::now(); }

    int start(std::chrono::milliseconds delay, std::function<void()> due) override {
        const int id = ++last_;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, due = std::move(due)] {
            // The connection owns `due` and lives as long as the timer. cancel() only schedules
            // the deletion, so `due` is still there to call on the next line.
            cancel(id);
            due();
        });
        timers_[id] = timer;
        timer->start(delay);
        return id;
    }

    void cancel(int id) override {
        const auto found = timers_.find(id);
        if (found != timers_.end()) {
            found->second->deleteLater();  // may be the one whose signal is being handled
            found->second->stop();
            timers_.erase(found);
        }
    }

private:
    std::map<int, QTimer*> timers_;
    int last_ = 0;
};

Problem ProblemOf(const QNetworkReply& reply) {
    const std::string what = reply.errorString().toStdString();
    switch (reply.error()) {
        // A cancelled operation is reported as a time-out too. finish and cancel() disconnect a
        // reply before they abort it, so their own aborts do not end up here.
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return {Failure::TimedOut, "no answer in time"};
        case QNetworkReply::HostNotFoundError:
            return {Failure::NotFound, "the server's name does not resolve: " + what};
        case QNetworkReply::ConnectionRefusedError:
            return {Failure::Refused, "the connection was refused"};
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
            return {Failure::Refused, "TLS error: " + what};
        default:
            return {Failure::Unreadable, what};
    }
}

class QtTransport final : public HttpTransport {
public:
    QtTransport() {
        manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // finish and cancel() free the replies themselves, so a pointer in replies_ stays valid
        // until its entry is taken out.
        manager_.setAutoDeleteReplies(false);
    }
    ~QtTransport() override {
        // cancel() erases the entry, which is what ends this loop. This runs before manager_ is
        // destroyed, as that deletes the replies it still owns.
        while (!replies_.empty()) {
            cancel(replies_.begin()->first);
        }
    }
    QtTransport(const QtTransport&) = delete;
    QtTransport& operator=(const QtTransport&) = delete;

    int get(const HttpRequest& request, Done done) override {
        const int id = ++last_;
        QNetworkRequest asked(request.url);
        asked.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
        asked.setRawHeader("Accept", request.accept);
        asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = manager_.get(asked);
        replies_[id] = reply;
        const qint64 limit = request.limit;
        auto finish = [this, id, reply, done](Outcome<HttpAnswer> answer) {
            // Only the call that takes out the entry goes on, so `done` runs once even if both
            // signals lead here.
            if (replies_.erase(id) == 0) {
                return;
            }
            // Aborting a running reply emits finished, so the signals are cut first.
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
            done(std::move(answer));
        };
        QObject::connect(
            reply, &QNetworkReply::downloadProgress, reply,
            [limit, finish](qint64 received, qint64 total) {
                // `total` is the announced size, or -1 when unknown, so a body can be refused
                // before it has arrived. With limit 1000, a total of 5000 ends the transfer at the
                // first progress signal, while 1000 passes.
                if (received > limit || total > limit) {
                    finish(Problem{Failure::TooLarge, "the answer is larger than " +
                                                          std::to_string(limit) + " bytes"});
                }
            });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, limit, finish] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // No status means that no HTTP answer came. A 404 or 503 has one and is passed on as
            // an answer, although Qt sets an error for it.
            if (!status.isValid()) {
                finish(ProblemOf(*reply));
                return;
            }
            HttpAnswer answer;
            answer.status = status.toInt();
            // Asks for one byte past the limit, to tell a body of exactly `limit` bytes from a
            // longer one.
            answer.body = reply->read(limit + 1);
            answer.location = reply->rawHeader("Location");
            answer.retryAfter = reply->rawHeader("Retry-After");
            if (answer.body.size() > limit) {
                finish(Problem{Failure::TooLarge,
                               "the answer is larger than " + std::to_string(limit) + " bytes"});
                return;
            }
            finish(std::move(answer));
        });
        return id;
    }

    void cancel(int id) override {
        const auto found = replies_.find(id);
        if (found == replies_.end()) {
            return;
        }
        QNetworkReply* reply = found->second;
        replies_.erase(found);
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }

private:
    QNetworkAccessManager manager_;
    std::map<int, QNetworkReply*> replies_;
    int last_ = 0;
};

}  // namespace

std::unique_ptr<LookupTimers> QtLookupTimers() {
    return std::make_unique<QtTimers>();
}

std::unique_ptr<HttpTransport> QtHttpTransport() {
    return std::make_unique<QtTransport>();
}

}  // namespace vantor
