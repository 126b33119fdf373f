// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <memory>

#include "common/Outcome.h"

namespace vantor {

// One HTTP answer as the server gave it, whatever its status.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QByteArray location;    // the Location header, as sent
    QByteArray retryAfter;  // the Retry-After header, as sent
};

struct HttpRequest {
    QUrl url;
    QByteArray userAgent;
    QByteArray accept;
    qint64 limit = 0;  // the most body bytes taken
};

// Sends GET requests, one answer or problem each; follows no redirect and keeps no time-out of
// its own (the client does both). A problem: TimedOut, NotFound (no such host), Refused (refused
// or a TLS error), TooLarge (a body past the request's limit, which ends the transfer),
// Unreadable (anything else that broke the exchange). Calls come from one thread, and the answers
// to it, never within get().
class HttpTransport {
public:
    using Done = std::function<void(Outcome<HttpAnswer>)>;

    virtual ~HttpTransport() = default;
    virtual int get(const HttpRequest& request, Done done) = 0;
    // Ends the request: its `done` is never called. Unknown or answered ids are ignored.
    virtual void cancel(int id) = 0;
};

// QNetworkAccessManager's, on the calling thread's event loop (its HTTP work runs on Qt's own
// threads).
std::unique_ptr<HttpTransport> QtHttpTransport();

}  // namespace vantor
