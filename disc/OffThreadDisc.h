// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor {

// A disc source that is opened and looked at on a thread of its own, so that a look that takes
// long (libcdio reading an image's whole table, a sheet on a slow or hung mount, a drive spinning
// up) never holds up the window's thread.
//
// Each layout() that finds no look under way asks for one and waits for it at most `patience`:
// a look that answers in time (the usual case: a few stat() calls) is seen at once, as if the
// source were called directly. Otherwise layout(), problem() and generation() answer from the
// last look that ended, and later calls return at once until the look ends; its answer is then
// taken at the next layout(), within a tick or two. A disc whose look has not answered for
// kUnanswered is no disc, saying so, until it answers.
//
// The inner source sees layout(), problem(), notes() and text() from this disc's thread only, one
// call at a time, and unchangedSinceLook() from the caller's thread between its looks: when it says
// so, a layout() keeps the last answer with no round trip to the disc's thread. read() is passed on
// from whichever thread calls it.
class OffThreadDisc : public DiscSource {
public:
    using Opener = std::function<std::unique_ptr<DiscSource>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kPatience{250};
    static constexpr std::chrono::seconds kUnanswered{10};

    // Runs `open` on the disc's thread, and returns at once: the first layout() waits for the
    // opening and its first look at most `patience`, so that the caller's own start (the window's)
    // goes on meanwhile. Until then problem() says the disc has not answered yet. `name` says which
    // disc it is in problem() ("the disc image /a.toc").
    OffThreadDisc(std::string name, Opener open, std::chrono::milliseconds patience = kPatience,
                  Clock clock = &std::chrono::steady_clock::now);
    // Never waits for a look under way longer than `patience`: a thread still stuck in one is
    // left to end by itself, and the inner source goes with it.
    ~OffThreadDisc() override;
    OffThreadDisc(const OffThreadDisc&) = delete;
    OffThreadDisc& operator=(const OffThreadDisc&) = delete;

    // User-interface thread.
    std::optional<DiscLayout> layout() override;
    std::string problem() const override { return problem_; }
    // Whether a look has answered since the source was made: before that, a layout() of nullopt
    // only means the disc has not been looked at yet. User-interface thread.
    bool answered() const { return adopted_ > 0; }
    std::vector<std::string> notes() const override { return notes_; }
    DiscText text() const override { return text_; }
    std::optional<DiscToc> toc() const override { return toc_; }
    // Any thread.
    std::uint64_t generation() const override { return generation_; }
    // Waits, however long it takes, until the look under way (if any) has answered; the next
    // layout() then takes its answer. For tests and tools, never the window's thread.
    void awaitAnswer();

    // Done by the inner source on the disc's thread, between its looks, and followed by a look.
    // moveTray() waits for its answer at most kUnanswered (a tray takes a few seconds);
    // setSpeed() never waits, and the speed asked last is asked of the source before the thread
    // ends.
    Outcome<TrayMove> moveTray() override;
    void setSpeed(int speed) override;

    // Any one thread at a time. Silence and false before the source is open.
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

private:
    struct Shared;
    static void Serve(std::shared_ptr<Shared> shared, const Opener& open);

    // Takes the last look's answer when there is a newer one; `Shared::mutex` held.
    void adoptAnswer();
    // The last look's answer made this disc's own, a change or not; `Shared::mutex` held.
    void takeAnswer();

    const std::string name_;
    const std::chrono::milliseconds patience_;
    const Clock clock_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;

    // User-interface thread only.
    std::optional<DiscLayout> layout_;
    std::string problem_;
    std::vector<std::string> notes_;
    DiscText text_;
    std::optional<DiscToc> toc_;
    std::uint64_t adopted_ = 0;  // the number of the look whose answer is shown
    bool firstAwaited_ = false;  // the first layout() has waited for the first look
    std::uint64_t innerGeneration_ = 0;
    std::chrono::steady_clock::time_point asked_{};  // when the look under way was asked for
    bool unanswered_ = false;                        // the disc was taken away for it

    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace vantor
