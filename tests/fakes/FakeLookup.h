// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lookup/HttpTransport.h"
#include "lookup/LookupTimers.h"

namespace vantor {

// Timers that fire only when the test moves time on, in the order they are due.
class ManualTimers : public LookupTimers {
public:
    Time now() const override { return now_; }
    // Ids count up from 1 and are not reused, so cancelling a timer that has already fired erases
    // nothing. Even a zero delay waits for the next advance().
    int start(std::chrono::milliseconds delay, std::function<void()> due) override {
        const int id = ++last_;
        timers_[id] = {now_ + delay, std::move(due)};
        return id;
    }
    void cancel(int id) override { timers_.erase(id); }

    // Moves time on by `step`, firing every timer due by then (those the firing ones start too).
    void advance(std::chrono::milliseconds step) {
        const Time end = now_ + step;
        // Searches afresh after each firing, because a callback may start or cancel timers. With
        // timers due at 5 and 3 ms, advance(10) from 0 fires the second at 3; if that starts one
        // of 4 ms, it fires at 7, after the one at 5.
        for (;;) {
            auto next = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it) {
                // The strict comparison leaves a tie to the lowest id, the timer started first.
                if (it->second.first <= end &&
                    (next == timers_.end() || it->second.first < next->second.first)) {
                    next = it;
                }
            }
            if (next == timers_.end()) {
                break;
            }
            // The callback sees its own due time as now(), not the end of the step; the maximum
            // keeps the clock from going back.
            now_ = std::max(now_, next->second.first);
            // Taken out and erased before the call, so the callback can change the map freely and
            // pending() no longer counts this timer.
            std::function<void()> due = std::move(next->second.second);
            timers_.erase(next);
            due();
        }
        now_ = end;
    }
    std::size_t pending() const { return timers_.size(); }

private:
    Time now_{std::chrono::hours(1000)};
    std::map<int, std::pair<Time, std::function<void()>>> timers_;
    int last_ = 0;
};

// A transport that records each request and answers only when the test says so.
class FakeTransport : public HttpTransport {
public:
    struct Sent {
        HttpRequest request;
        LookupTimers::Time at;
        int id = 0;
        Done done;
        bool open = true;  // neither answered nor cancelled
    };

    explicit FakeTransport(const LookupTimers& timers) : timers_(timers) {}

    int get(const HttpRequest& request, Done done) override {
        sent.push_back({request, timers_.now(), ++last_, std::move(done)});
        return last_;
    }
    // The entry stays in `sent` for the test to inspect, but answer() passes over it from now on.
    void cancel(int id) override {
        for (Sent& one : sent) {
            if (one.id == id) {
                one.open = false;
                ++cancelled;
            }
        }
    }

    // Answers the oldest open request.
    void answer(Outcome<HttpAnswer> answer) {
        for (Sent& one : sent) {
            if (one.open) {
                one.open = false;
                // The callback may call get(), which can reallocate `sent` and leave `one`
                // dangling. So the entry is closed and its callback moved out first, and the loop
                // is left straight after.
                Done done = std::move(one.done);
                done(std::move(answer));
                return;
            }
        }
        throw std::logic_error("no request to answer");
    }
    void answer(int status, QByteArray body, QByteArray location = {}, QByteArray retryAfter = {}) {
        answer(Outcome<HttpAnswer>(
            HttpAnswer{status, std::move(body), std::move(location), std::move(retryAfter)}));
    }
    int open() const {
        int count = 0;
        for (const Sent& one : sent) {
            count += one.open ? 1 : 0;
        }
        return count;
    }

    std::vector<Sent> sent;
    int cancelled = 0;

private:
    // Held by reference, so the timers must outlive the transport.
    const LookupTimers& timers_;
    int last_ = 0;
};

}  // namespace vantor
