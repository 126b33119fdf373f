// SPDX-License-Identifier: GPL-3.0-or-later
// A drive's tray and speed through the disc's own thread, and the watch on /dev's drives.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "disc/DeviceWatch.h"
#include "disc/OffThreadDisc.h"
#include "disc/SwappableDisc.h"
#include "fakes/FakeCdio.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

// SwappableDisc is what the test talks to; it owns an OffThreadDisc, whose factory makes a
// CdioDisc over the fake drive. The factory holds cdio by reference, so cdio is declared before
// disc and outlives it.
TEST(DriveTray, TheEjectRunsOnTheDiscsThreadAndTheDiscGoesAsOneTakenOut) {
    FakeCdio cdio;
    cdio.state->toc = AudioToc({0, 300}, 900);
    SwappableDisc disc(std::make_unique<OffThreadDisc>("the CD drive", [&cdio] {
        return std::unique_ptr<DiscSource>(std::make_unique<CdioDisc>(
            "/dev/sr0", CdioDisc::Kind::Drive, std::make_unique<FakeCdio::Opener>(cdio.state),
            cdio.time.clock()));
    }));
    ASSERT_TRUE(disc.layout());
    // Taken before the eject, so that the new number can be held against it. The test asks just
    // that it has grown, not by how much.
    const std::uint64_t before = disc.generation();

    const Outcome<TrayMove> opened = disc.moveTray();
    ASSERT_TRUE(opened) << opened.reason();
    EXPECT_EQ(*opened, TrayMove::Opened);
    EXPECT_EQ(cdio.state->handlesAtEject, 1);
    static_cast<void>(disc.layout());
    // The look after the eject may still be on its way: the disc's thread answers within a look.
    for (int i = 0; i < 100 && disc.layout(); ++i) {
        // At most 100 waits of 10 ms, so a second; the expectation after the loop decides, not the
        // loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(disc.layout());
    EXPECT_GT(disc.generation(), before);

    // A refused move comes back with the drive's own reason and leaves the tray as it was: open
    // since the first move, so the next move that is let through closes it.
    cdio.state->refuseTray = Problem{Failure::Busy, "the tray is locked"};
    const Outcome<TrayMove> refused = disc.moveTray();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "the tray is locked");
    cdio.state->refuseTray.reset();
    cdio.state->toc = AudioToc({0}, 600);
    const Outcome<TrayMove> closed = disc.moveTray();
    ASSERT_TRUE(closed);
    EXPECT_EQ(*closed, TrayMove::Closed);
    EXPECT_EQ(cdio.state->closes, 1);
}

TEST(DriveTray, TheSpeedAskedIsAskedOfEveryHandleAndAnImageHasNoTray) {
    FakeCdio cdio;
    cdio.state->toc = AudioToc({0}, 600);
    auto drive = cdio.open("/dev/sr0");
    drive->setSpeed(4);
    EXPECT_EQ(cdio.state->speeds, std::vector<int>{4});
    cdio.state->media = 1;  // another disc: another handle, at the same speed
    // The time is the fake's, so it is moved on instead of slept through before the look that
    // finds the other disc.
    cdio.time.advance(10'000);
    static_cast<void>(drive->layout());
    // The second 4 comes without a second setSpeed() on the drive, which keeps the speed for its
    // next handle.
    EXPECT_EQ(cdio.state->speeds, (std::vector<int>{4, 4}));

    auto image = cdio.open("/tmp/a.toc", CdioDisc::Kind::Image);
    image->setSpeed(4);
    EXPECT_EQ(cdio.state->speeds.size(), 2U);
    const Outcome<TrayMove> moved = image->moveTray();
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.failure(), Failure::Unsupported);
}

TEST(InotifyDeviceWatch, ADriveNodeCreatedOrRemovedIsSeenOtherNamesAreNot) {
    TempFolder dev;
    InotifyDeviceWatch watch(dev.path().string());
    EXPECT_FALSE(watch.changed());
    dev.write("tty5", "");
    EXPECT_FALSE(watch.changed());
    dev.write("sr1", "");
    EXPECT_TRUE(watch.changed());
    // The call that tells of a change uses it up.
    EXPECT_FALSE(watch.changed()) << "told once";
    std::filesystem::remove(dev.path("sr1"));
    EXPECT_TRUE(watch.changed());
}

}  // namespace
}  // namespace vantor
