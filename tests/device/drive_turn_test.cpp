// SPDX-License-Identifier: GPL-3.0-or-later
// A drive told to look at the disc once per turn: however many calls a turn makes, the disc is
// looked at once, at the first; a disc changed during a turn is seen at the first call of the
// next, and a run that ends is still seen to end at every call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/Drive.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"

namespace vantor {
namespace {

constexpr std::int64_t kSecond = kFramesPerSecond;
const std::vector<std::int64_t> kDisc = {60 * kSecond, 90 * kSecond};

// A memory disc that counts the looks at it.
class CountedDisc : public DiscSource {
public:
    explicit CountedDisc(const std::vector<std::int64_t>& tracks) : disc(tracks) {}
    std::optional<DiscLayout> layout() override {
        ++looks;
        return disc.layout();
    }
    std::string problem() const override { return disc.problem(); }
    std::uint64_t generation() const override { return disc.generation(); }
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop) override {
        return disc.read(firstFrame, frameCount, out, stop);
    }

    MemoryDisc disc;
    int looks = 0;
};

struct TurnRig {
    explicit TurnRig(bool oncePerTurn) {
        if (oncePerTurn)
            drive.lookOncePerTurn();
    }
    std::shared_ptr<CountedDisc> disc = std::make_shared<CountedDisc>(kDisc);
    ManualClock clock;
    CountingAudioOutput output{clock};
    Drive drive{disc, output};
};

// What a playing tick of the window asks, and more.
void ATurnOfCalls(Drive& drive) {
    (void)drive.mode();
    (void)drive.length();
    (void)drive.position();
    (void)drive.disc();
    (void)drive.problem();
    (void)drive.seek(kSecond);
    (void)drive.play();
    drive.pause();
    (void)drive.play();
}
constexpr int kLookingCalls = 8;  // all but problem()

TEST(DriveTurns, TheDiscIsLookedAtOncePerTurnOnlyWhenTold) {
    struct Case {
        const char* what;
        bool oncePerTurn;
        int looksPerTurn;
    };
    const Case cases[] = {
        {"told: the first call of each turn looks", true, 1},
        {"by default every call looks", false, kLookingCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TurnRig rig(c.oncePerTurn);
        ATurnOfCalls(rig.drive);
        EXPECT_EQ(rig.disc->looks, c.looksPerTurn);
        rig.drive.nextTurn();
        ATurnOfCalls(rig.drive);
        EXPECT_EQ(rig.disc->looks, 2 * c.looksPerTurn);
        EXPECT_EQ(rig.drive.mode(), Drive::Mode::Playing);
    }
}

TEST(DriveTurns, AChangeDuringATurnIsSeenAtTheFirstCallOfTheNext) {
    TurnRig rig(true);
    ASSERT_EQ(rig.drive.seek(70 * kSecond), std::nullopt);
    ASSERT_EQ(rig.drive.play(), std::nullopt);
    rig.clock.advance(2000);
    rig.disc->disc.insert({30 * kSecond});

    // This turn looked before the change.
    EXPECT_EQ(rig.drive.mode(), Drive::Mode::Playing);
    EXPECT_EQ(rig.drive.position().value(), 72 * kSecond);
    EXPECT_EQ(rig.drive.length().value(), 150 * kSecond);

    // The next turn's first call sees it: the drive stops at the start, the change is held until
    // the length is told and a stop answers it, and then shows the disc now in the drive.
    rig.drive.nextTurn();
    EXPECT_EQ(rig.drive.mode(), Drive::Mode::Stopped);
    EXPECT_EQ(rig.drive.length().error(), DeviceError::NoDisc);
    rig.drive.stop();
    EXPECT_EQ(rig.drive.length().value(), 30 * kSecond);
    EXPECT_EQ(rig.drive.position().value(), 0);
    EXPECT_EQ(rig.disc->looks, 2);
}

TEST(DriveTurns, ARunReachingTheEndStopsThereWithinATurn) {
    TurnRig rig(true);
    ASSERT_EQ(rig.drive.seek(148 * kSecond), std::nullopt);
    ASSERT_EQ(rig.drive.play(), std::nullopt);
    EXPECT_EQ(rig.drive.mode(), Drive::Mode::Playing);
    rig.clock.advance(3000);
    EXPECT_EQ(rig.drive.mode(), Drive::Mode::Stopped);
    EXPECT_EQ(rig.drive.position().value(), 150 * kSecond);
    EXPECT_EQ(rig.disc->looks, 1);
}

}  // namespace
}  // namespace vantor
