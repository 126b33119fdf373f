// SPDX-License-Identifier: GPL-3.0-or-later
// A disc looked at on a thread of its own: a look that answers in time is seen at once, and one
// that does not (a hung mount, libcdio reading a slow image) never holds up the caller, whose
// answers come from the last look until it ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "disc/OffThreadDisc.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

using namespace std::chrono_literals;

// What the test holds of a HeldDisc, which the OffThreadDisc owns (and whose thread may outlive
// it).
struct Control {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdOpening = false;
    bool holdLooks = false;
    bool destroyed = false;
    bool lookHeld = false;     // a look is waiting for release()
    bool unchanged = false;    // what the source says between looks
    bool lookSeesAll = false;  // a look makes it say unchanged, as an image's file watch does
    int looks = 0;
    std::vector<int> speeds;
    std::set<std::thread::id> lookThreads;

    void release() {
        std::lock_guard lock(mutex);
        holdOpening = holdLooks = false;
        changed.notify_all();
    }
    // Needs no notification, since raising a hold makes none of the awaited conditions true. It
    // stops looks that begin afterwards; one already past its wait runs on.
    void hold() {
        std::lock_guard lock(mutex);
        holdLooks = true;
    }
    // Has no timeout, so call it only once a look has been asked for under hold(); otherwise it
    // blocks for good.
    void awaitLookHeld() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return lookHeld; });
    }
    void awaitDestroyed() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return destroyed; });
    }
};

// A memory disc whose looks block while the test holds them, as a file on a hung mount does.
class HeldDisc : public DiscSource {
public:
    HeldDisc(std::shared_ptr<Control> control, std::shared_ptr<MemoryDisc> disc)
        : control_(std::move(control)), disc_(std::move(disc)) {}
    // Sets the flag before control_ and disc_ are let go. Both are shared, so the Control outlives
    // the lock taken here even if the test has dropped its own pointer.
    ~HeldDisc() override {
        std::lock_guard lock(control_->mutex);
        control_->destroyed = true;
        control_->changed.notify_all();
    }

    std::optional<DiscLayout> layout() override {
        {
            std::unique_lock lock(control_->mutex);
            control_->lookThreads.insert(std::this_thread::get_id());
            ++control_->looks;
            control_->lookHeld = control_->holdLooks;
            control_->changed.notify_all();
            control_->changed.wait(lock, [&] { return !control_->holdLooks; });
            control_->lookHeld = false;
            if (control_->lookSeesAll)
                control_->unchanged = true;
        }
        return disc_->layout();
    }
    void setSpeed(int speed) override {
        std::lock_guard lock(control_->mutex);
        control_->speeds.push_back(speed);
        control_->changed.notify_all();
    }
    bool unchangedSinceLook() override {
        std::lock_guard lock(control_->mutex);
        return control_->unchanged;
    }
    std::string problem() const override { return disc_->layout() ? "" : "the drive is empty"; }
    std::vector<std::string> notes() const override {
        if (const auto layout = disc_->layout())
            return {std::to_string(layout->trackCount()) + " tracks noted"};
        return {};
    }
    DiscText text() const override {
        DiscText text;
        if (const auto layout = disc_->layout())
            text.album.title = std::to_string(layout->endFrame) + " frames";
        return text;
    }
    std::uint64_t generation() const override { return disc_->generation(); }
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop) override {
        return disc_->read(firstFrame, frameCount, out, std::move(stop));
    }

private:
    std::shared_ptr<Control> control_;
    std::shared_ptr<MemoryDisc> disc_;
};

class OffThreadDiscTest : public ::testing::Test {
protected:
    // The release has to come first: a look or an opening still held would keep the source from
    // being destroyed, and awaitDestroyed() would never return. Where a test has already done all
    // this, each step passes at once.
    ~OffThreadDiscTest() override {
        control->release();
        offThread.reset();
        control->awaitDestroyed();  // the disc's thread has let go of everything of the test's
    }

    // An OffThreadDisc over `memory`, waiting `patience` for each look.
    void open(std::chrono::milliseconds patience) {
        offThread = std::make_unique<OffThreadDisc>(
            "the disc image /a.cue",
            [c = control, m = memory]() -> std::unique_ptr<DiscSource> {
                // The opening waits here while holdOpening is set. The captured shared pointers
                // are copies, so a thread still in this function after the OffThreadDisc has gone
                // does not depend on the fixture's members.
                std::unique_lock lock(c->mutex);
                c->changed.wait(lock, [&] { return !c->holdOpening; });
                return std::make_unique<HeldDisc>(c, m);
            },
            patience, [this] { return now; });
    }

    std::shared_ptr<Control> control = std::make_shared<Control>();
    std::shared_ptr<MemoryDisc> memory =
        std::make_shared<MemoryDisc>(std::vector<std::int64_t>{100, 200});
    // Stands still unless a test moves it, so real delays in a slow run cannot reach the
    // unanswered limit.
    std::chrono::steady_clock::time_point now{};
    std::unique_ptr<OffThreadDisc> offThread;
};

TEST_F(OffThreadDiscTest, ALookThatAnswersInTimeIsSeenAtOnce) {
    open(1h);
    ASSERT_TRUE(offThread->layout().has_value());
    EXPECT_EQ(offThread->layout()->endFrame, 300);
    const std::uint64_t before = offThread->generation();

    EXPECT_EQ(offThread->text().album.title, "300 frames");

    memory->insert({50});
    EXPECT_EQ(offThread->layout()->endFrame, 50) << "the change is seen by the first look after it";
    EXPECT_EQ(offThread->text().album.title, "50 frames") << "the titles of that look";
    EXPECT_EQ(offThread->notes(), std::vector<std::string>{"1 tracks noted"}) << "and its notes";
    EXPECT_GT(offThread->generation(), before);
    const std::uint64_t seen = offThread->generation();
    memory->remove();
    EXPECT_FALSE(offThread->layout().has_value());
    EXPECT_EQ(offThread->problem(), "the drive is empty");
    EXPECT_TRUE(offThread->notes().empty());
    EXPECT_GT(offThread->generation(), seen);

    std::lock_guard lock(control->mutex);
    EXPECT_EQ(control->lookThreads.size(), 1u) << "one thread of the disc's own does every look";
    EXPECT_EQ(control->lookThreads.count(std::this_thread::get_id()), 0u);
}

TEST_F(OffThreadDiscTest, ASourceThatTellsNothingChangedIsNotLookedAtAgain) {
    open(1h);
    ASSERT_EQ(offThread->layout()->endFrame, 300);
    const auto looks = [&] {
        std::lock_guard lock(control->mutex);
        return control->looks;
    };
    // Taken as a baseline after the first look, so the checks below count only the looks made from
    // here on.
    const int before = looks();
    {
        std::lock_guard lock(control->mutex);
        control->unchanged = true;
    }
    EXPECT_EQ(offThread->layout()->endFrame, 300);
    EXPECT_EQ(offThread->layout()->endFrame, 300);
    EXPECT_EQ(looks(), before) << "no round trip to the disc's thread";

    // No layout is asked for between this and the flag's change below, while the source would
    // still be claiming that nothing changed.
    memory->insert({50});
    {
        std::lock_guard lock(control->mutex);
        control->unchanged = false;  // as a source whose files changed
    }
    EXPECT_EQ(offThread->layout()->endFrame, 50);
    EXPECT_EQ(looks(), before + 1);
}

// A speed is served on the disc's thread between looks; a look made then, which nobody asked for,
// would tell the source its change was seen, and the next asked look would miss it.
TEST_F(OffThreadDiscTest, ASpeedAskedAloneLeavesAChangeForTheNextLook) {
    open(1h);
    ASSERT_EQ(offThread->layout()->endFrame, 300);
    int looksBefore = 0;
    {
        std::lock_guard lock(control->mutex);
        control->lookSeesAll = true;
        control->unchanged = false;  // the files changed since the last look
        looksBefore = control->looks;
    }
    memory->insert({50});
    offThread->setSpeed(4);
    {
        std::unique_lock lock(control->mutex);
        control->changed.wait(lock, [&] { return !control->speeds.empty(); });
        // Time for a look that should not come.
        control->changed.wait_for(lock, 200ms, [&] { return control->looks > looksBefore; });
        EXPECT_EQ(control->looks, looksBefore) << "no look for a speed alone";
        EXPECT_EQ(control->speeds, std::vector<int>{4});
    }
    EXPECT_EQ(offThread->layout()->endFrame, 50);
}

TEST_F(OffThreadDiscTest, AHeldLookLeavesTheLastAnswerUntilItEnds) {
    // With no patience a call does not wait for its look, so awaitAnswer() is what makes the steps
    // of this test follow in a fixed order.
    open(0ms);
    offThread->awaitAnswer();
    ASSERT_TRUE(offThread->layout().has_value()) << "the first look's answer";
    // The layout() above may have asked for a further look. It has to end before the hold, so that
    // the look held is the one asked for after the insertion.
    offThread->awaitAnswer();
    const std::uint64_t before = offThread->generation();

    control->hold();
    memory->insert({50});
    ASSERT_TRUE(offThread->layout().has_value());  // asks for a look, which is held
    for (int call = 0; call < 100; ++call) {
        // Each returns at once with what was known: none waits for the held look.
        ASSERT_TRUE(offThread->layout().has_value());
        EXPECT_EQ(offThread->layout()->endFrame, 300);
    }
    EXPECT_EQ(offThread->generation(), before);

    control->release();
    // release() only lets the look go on; its answer arrives later, on the other thread, and has
    // to be awaited.
    offThread->awaitAnswer();
    ASSERT_TRUE(offThread->layout().has_value());
    EXPECT_EQ(offThread->layout()->endFrame, 50) << "taken at the next look after it ended";
    EXPECT_GT(offThread->generation(), before);
}

TEST_F(OffThreadDiscTest, AnOpeningThatHangsIsNoDiscUntilItAnswers) {
    // Set without the lock, which is sound only because open() has not yet started the thread that
    // reads it.
    control->holdOpening = true;
    open(0ms);
    EXPECT_FALSE(offThread->layout().has_value());
    EXPECT_EQ(offThread->problem(), "the disc image /a.cue has not answered yet");
    // Filled with a non-zero byte, so the zeros expected below must have been written by the
    // failed read.
    std::vector<std::byte> frame(kBytesPerFrame, std::byte{0x55});
    EXPECT_FALSE(offThread->read(0, 1, frame.data()));
    EXPECT_EQ(frame, std::vector<std::byte>(kBytesPerFrame)) << "silence before it is open";
    const std::uint64_t before = offThread->generation();

    control->release();
    offThread->awaitAnswer();
    ASSERT_TRUE(offThread->layout().has_value());
    EXPECT_EQ(offThread->problem(), "");
    EXPECT_GT(offThread->generation(), before) << "a disc put in, as the drive sees it";
    EXPECT_TRUE(offThread->read(0, 1, frame.data()));
    std::vector<std::byte> expected(kBytesPerFrame);
    MemoryDisc::FillFrame(1, 0, expected.data());
    EXPECT_EQ(frame, expected);
}

TEST_F(OffThreadDiscTest, ALookUnansweredForLongIsNoDiscSayingSoUntilItAnswers) {
    open(0ms);
    offThread->awaitAnswer();
    ASSERT_TRUE(offThread->layout().has_value());
    offThread->awaitAnswer();
    control->hold();
    ASSERT_TRUE(offThread->layout().has_value());
    const std::uint64_t before = offThread->generation();

    // Tests both sides of the limit: one millisecond short of it the last disc still stands, and
    // at exactly the limit it is gone.
    now += OffThreadDisc::kUnanswered - 1ms;
    EXPECT_TRUE(offThread->layout().has_value());
    now += 1ms;
    EXPECT_FALSE(offThread->layout().has_value());
    EXPECT_EQ(offThread->problem(), "the disc image /a.cue has not answered for 10 seconds");
    EXPECT_EQ(offThread->text(), DiscText{}) << "no titles without a disc";
    EXPECT_EQ(offThread->generation(), before + 1) << "the disc has gone, to the drive";
    // Asking again while the look is still unanswered must not count the loss a second time.
    EXPECT_FALSE(offThread->layout().has_value());
    EXPECT_EQ(offThread->generation(), before + 1);

    control->release();
    offThread->awaitAnswer();
    EXPECT_TRUE(offThread->layout().has_value());
    EXPECT_EQ(offThread->problem(), "");
    // One step for the disc going and one for its return, although the memory disc itself never
    // changed.
    EXPECT_EQ(offThread->generation(), before + 2) << "and comes back as a disc put in";
}

TEST_F(OffThreadDiscTest, GoingAwayNeverWaitsForAHeldLook) {
    open(0ms);
    offThread->awaitAnswer();
    control->hold();
    offThread->layout();
    // Makes sure the disc's thread is inside the look before the reset; without it the reset could
    // come before the look had begun, and prove nothing.
    control->awaitLookHeld();
    offThread->layout();
    offThread.reset();  // returns although the look is held
    {
        std::lock_guard lock(control->mutex);
        EXPECT_FALSE(control->destroyed) << "the source lives on with the held look";
    }
    control->release();
    control->awaitDestroyed();
}

}  // namespace
}  // namespace vantor
