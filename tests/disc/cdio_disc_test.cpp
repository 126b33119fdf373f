// SPDX-License-Identifier: GPL-3.0-or-later
// The libcdio disc's own logic on a fake drive: when the drive is looked at again, what a failed
// or stuck read does, which sectors are read, and the reasons it gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stop_token>
#include <thread>
#include <vector>

#include "fakes/FakeCdio.h"

namespace vantor {
namespace {

using ::testing::HasSubstr;

// The tests step to one millisecond short of this and then over it, so it has to be exactly the
// interval CdioDisc polls at; if one changes, the other must too.
constexpr std::int64_t kPollMs = 2000;

// The test plays the drive through `fake.state` and moves time through `fake.time`, so poll
// intervals pass at once. What the disc made of it is seen in the number of opens, in
// generation(), which goes up when the disc changes or is lost, and in problem().
class CdioDiscTest : public ::testing::Test {
protected:
    void SetUp() override { fake.state->toc = AudioToc({0, 300}, 900); }

    // The counters are taken under the fake's mutex, as the disc may be using the same state from
    // a reading thread.
    int opens() {
        std::lock_guard lock(fake.state->mutex);
        return fake.state->opens;
    }
    int mediaCalls() {
        std::lock_guard lock(fake.state->mutex);
        return fake.state->mediaCalls;
    }
    // An answer of 1 reports a changed medium, and -1 is a drive that cannot tell; left alone, the
    // fake reports no change.
    void setMedia(int answer) {
        std::lock_guard lock(fake.state->mutex);
        fake.state->media = answer;
    }
    bool readFrames(CdioDisc& disc, std::int64_t first, std::size_t count) {
        // The filler is not zero, so silence found in the buffer afterwards was written by the
        // read and not left over.
        frames.assign(count * kBytesPerFrame, std::byte{0x55});
        return disc.read(first, count, frames.data());
    }

    // The discs are locals of the test bodies and so are destroyed before this member, whose state
    // and clock they use.
    FakeCdio fake;
    std::vector<std::byte> frames;
};

TEST_F(CdioDiscTest, AReportedChangeIsANewDiscEvenWithTheSameTable) {
    auto disc = fake.open();
    ASSERT_TRUE(disc->layout().has_value());
    // Time does not move in this test, so a reported change is acted on at the next layout()
    // without waiting for a poll interval.
    setMedia(1);
    ASSERT_TRUE(disc->layout().has_value());
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(disc->generation(), 1u);
}

TEST_F(CdioDiscTest, ADriveThatReportsNoChangeIsNeverReopened) {
    auto disc = fake.open();
    for (int i = 0; i < 5; ++i) {
        // Five whole intervals go by, and a layout() after each gives the disc its chance to look
        // at the drive again.
        fake.time.advance(kPollMs);
        disc->layout();
    }
    EXPECT_EQ(opens(), 1);
    EXPECT_EQ(disc->generation(), 0u);
}

TEST_F(CdioDiscTest, ADriveThatCannotTellIsReopenedEveryPollAndChangesOnlyWithItsTable) {
    // With no report to go by, the disc can only open the drive again and compare tables of
    // contents: the same table leaves the generation alone, another one raises it.
    setMedia(-1);
    auto disc = fake.open();
    fake.time.advance(kPollMs - 1);
    disc->layout();
    EXPECT_EQ(opens(), 1) << "before the poll interval";
    fake.time.advance(1);
    disc->layout();
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(disc->generation(), 0u) << "the same table of contents";

    // This table differs in its tracks and its end, so the next reopening has to count as a new
    // disc.
    fake.state->toc = AudioToc({0}, 500);
    fake.time.advance(kPollMs);
    const auto layout = disc->layout();
    EXPECT_EQ(opens(), 3);
    EXPECT_EQ(disc->generation(), 1u);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->endFrame, 500);
}

TEST_F(CdioDiscTest, AMissingDriveIsLookedForEveryPollInterval) {
    fake.state->drivePresent = false;
    auto disc = fake.open();
    EXPECT_FALSE(disc->layout().has_value());
    fake.state->drivePresent = true;
    fake.time.advance(kPollMs - 1);
    EXPECT_FALSE(disc->layout().has_value());
    fake.time.advance(1);
    EXPECT_TRUE(disc->layout().has_value());
    // Going from no drive to a disc counts as a change, just as one disc following another does.
    EXPECT_EQ(disc->generation(), 1u);
}

// While the drive plays (a read within the poll interval), nothing asks the drive anything on
// the user-interface side, so its handle is never closed under the sound; once idle, it is.
TEST_F(CdioDiscTest, WhilePlayingTheDriveIsNeitherAskedNorReopened) {
    // This is the drive that would be reopened at every poll if it were idle, so the reads alone
    // must be what prevents it.
    setMedia(-1);
    auto disc = fake.open();
    // Opening the disc may already have asked the drive, so only calls after this point count.
    const int askedBefore = mediaCalls();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(readFrames(*disc, std::int64_t{i} * 15, 15));
        // Each read starts the idle time afresh. Six rounds add up to 11994 ms, nearly six
        // intervals, yet there are never 2000 ms without a read.
        fake.time.advance(kPollMs - 1);
        disc->layout();
    }
    EXPECT_EQ(opens(), 1);
    EXPECT_EQ(mediaCalls(), askedBefore);

    fake.time.advance(1);  // idle for a whole poll interval since the last read
    disc->layout();
    EXPECT_EQ(opens(), 2);
}

// A failed read takes the disc away until the medium changes: the same disc is not brought back
// to play silence, however long the drive is idle.
TEST_F(CdioDiscTest, AFailedReadIsADiscGoneUntilTheDriveReportsAnotherMedium) {
    auto disc = fake.open();
    // Sectors 0 to 9 can still be read, but one bad sector among the 15 makes the whole read fail.
    fake.state->failFrom = 10;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readFrames(*disc, 0, 15));
    EXPECT_FALSE(disc->layout().has_value());
    // Losing the disc is itself a change, so the generation goes up here and once more when a disc
    // is accepted again.
    EXPECT_EQ(disc->generation(), 1u);
    EXPECT_EQ(disc->problem(), "the disc in the CD drive /dev/fake cannot be read");

    // The drive could read again from here on, so what keeps the disc away is only the memory of
    // the failure.
    fake.state->failFrom.reset();
    for (int i = 0; i < 3; ++i) {
        fake.time.advance(kPollMs);
        EXPECT_FALSE(disc->layout().has_value());
    }
    EXPECT_EQ(opens(), 1);
    EXPECT_EQ(disc->problem(), "the disc in the CD drive /dev/fake cannot be read");
    setMedia(1);
    EXPECT_TRUE(disc->layout().has_value());
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(disc->generation(), 2u);
    EXPECT_EQ(disc->problem(), "");
    // The reason is written once, however often layout() and problem() were asked while the disc
    // was gone.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "the disc in the CD drive /dev/fake cannot be read\n");
}

// A drive that cannot tell a change is reopened while idle, but the disc whose reads failed
// counts again only as another table of contents, or after the drive has been empty.
TEST_F(CdioDiscTest, AFailedReadOnADriveThatCannotTellIsGoneUntilAnotherTableOrNone) {
    setMedia(-1);
    auto disc = fake.open();
    fake.state->failFrom = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readFrames(*disc, 0, 1));
    EXPECT_FALSE(disc->layout().has_value());
    fake.state->failFrom.reset();
    fake.time.advance(kPollMs);
    EXPECT_FALSE(disc->layout().has_value()) << "the same table of contents";
    // The drive was opened again and its table read, but a table equal to that of the failed disc
    // does not bring it back.
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(disc->problem(), "the disc in the CD drive /dev/fake cannot be read");

    const auto before = fake.state->toc;
    fake.state->toc.reset();  // taken out
    fake.time.advance(kPollMs);
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->problem(), "the CD drive /dev/fake is empty");
    fake.state->toc = before;  // and put back
    fake.time.advance(kPollMs);
    EXPECT_TRUE(disc->layout().has_value());
    // One step for the failed read and one for the disc's return; finding the drive empty in
    // between adds none, since the disc was already gone. Having been empty is what lets the same
    // table count again.
    EXPECT_EQ(disc->generation(), 2u);
    ::testing::internal::GetCapturedStderr();
}

// A sector read that does not come back: the user-interface side answers from what it knows,
// and the read, once stopped, reads no further sector after the one in progress.
TEST_F(CdioDiscTest, AReadStopsBetweenSectorsAndTheWindowSideNeverWaitsForIt) {
    auto disc = fake.open();
    // The read stops inside sector 3 until release(), which gives the test a read that is
    // certainly under way.
    fake.state->holdAt = 3;
    std::stop_source stop;
    bool result = false;
    std::vector<std::byte> out(10 * kBytesPerFrame, std::byte{0x55});
    std::thread reader([&] { result = disc->read(0, 10, out.data(), stop.get_token()); });
    fake.state->awaitHolding();

    // The read is released only further down, so a layout() that waited for it would hang here.
    ASSERT_TRUE(disc->layout().has_value());
    EXPECT_EQ(disc->problem(), "");
    // The stop has to come before the release; the other way round, the reader could begin sector
    // 4 before it saw the request.
    stop.request_stop();
    fake.state->release();
    reader.join();

    EXPECT_TRUE(result) << "a stopped read is no failure";
    // Sector 3 was in progress and is finished, and sector 4 is never begun. The list and `result`
    // are looked at only after the join, when the reader can no longer change them.
    EXPECT_EQ(fake.state->sectorsRead, (std::vector<std::int64_t>{0, 1, 2, 3}));
    // The six frames not read, 4 to 9, are filled with silence by the read itself, as the buffer
    // started out as 0x55.
    EXPECT_TRUE(std::all_of(out.begin() + 4 * kBytesPerFrame, out.end(),
                            [](std::byte b) { return b == std::byte{0}; }));
}

TEST_F(CdioDiscTest, AReadThatBringsNoSectorForTheStallTimeIsADiscGone) {
    auto disc = fake.open();
    fake.state->holdAt = 3;
    std::thread reader([&] {
        std::vector<std::byte> out(10 * kBytesPerFrame);
        disc->read(0, 10, out.data());
    });
    fake.state->awaitHolding();
    // One millisecond short of the stall time the disc still counts as present; the next one takes
    // it away while the read is still stuck.
    fake.time.advance(15000 - 1);
    EXPECT_TRUE(disc->layout().has_value());
    fake.time.advance(1);
    EXPECT_FALSE(disc->layout().has_value());
    EXPECT_EQ(disc->generation(), 1u);
    EXPECT_THAT(disc->problem(), HasSubstr("has not answered for 15 seconds"));

    fake.state->release();
    reader.join();
    fake.time.advance(kPollMs);
    // Unlike a disc whose read failed, this one comes back with the same table and no reported
    // change: it is enough that the stuck read ended and a poll interval went by.
    EXPECT_TRUE(disc->layout().has_value()) << "the drive answers again";
    EXPECT_EQ(disc->generation(), 2u);
}

TEST_F(CdioDiscTest, DataTracksAreNeverReadAndNothingPastTheEndIsAskedOfTheDrive) {
    CdioToc toc;
    // Track 1 is data and track 2 audio. The layout leaves out the data track and counts from the
    // first audio sector, so disc frame 0 is sector 500 and the end is 800 - 500 = 300.
    toc.tracks = {{1, 0, false, std::nullopt}, {2, 500, true, std::nullopt}};
    toc.leadout = 800;
    fake.state->toc = toc;
    auto disc = fake.open();
    const auto layout = disc->layout();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->trackStarts, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(layout->endFrame, 300);
    EXPECT_EQ(layout->discTrackNumbers, (std::vector<int>{2}));

    ASSERT_TRUE(readFrames(*disc, 0, 2));
    const auto first = discfiles::PatternFrame(7, 500);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), frames.begin()));
    // Frames 299 to 301 straddle the end: only 299 is asked of the drive, as sector 799, and the
    // two frames after it come back as silence with the read still a success.
    ASSERT_TRUE(readFrames(*disc, 299, 3));
    EXPECT_EQ(fake.state->sectorsRead, (std::vector<std::int64_t>{500, 501, 799}));
    EXPECT_TRUE(std::all_of(frames.begin() + kBytesPerFrame, frames.end(),
                            [](std::byte b) { return b == std::byte{0}; }));
}

TEST_F(CdioDiscTest, TheCdTextOfTheDiscInTheDriveIsKept) {
    fake.state->text = {{"Album", "Band"}, {{1, {"One", ""}}, {2, {"Two", "Guest"}}}};
    auto disc = fake.open();
    EXPECT_EQ(disc->text(), fake.state->text);
    fake.state->failFrom = 0;
    EXPECT_FALSE(readFrames(*disc, 0, 1));
    disc->layout();
    EXPECT_EQ(disc->text(), DiscText{}) << "no disc, no text";
}

// A state of the fake drive and the reason the disc must then give.
struct Reason {
    std::string name;
    std::string path;
    bool drive = true;
    std::optional<CdioToc> toc;
    // Matters when there is no table of contents: it separates a drive that is empty from one
    // holding a disc that cannot be read.
    bool saysEmpty = false;
    std::string problem;
};

// GoogleTest prints the parameter of a failed test through this operator, which keeps the output
// to the row's name.
std::ostream& operator<<(std::ostream& out, const Reason& r) {
    return out << r.name;
}

class CdioDiscReasonTest : public ::testing::TestWithParam<Reason> {};

TEST_P(CdioDiscReasonTest, Problem) {
    const Reason& r = GetParam();
    FakeCdio fake;
    fake.state->drivePresent = r.drive;
    fake.state->toc = r.toc;
    fake.state->saysEmpty = r.saysEmpty;
    auto disc = fake.open(r.path);
    // There is a layout exactly when no reason is expected, so a disc can neither be usable with a
    // complaint nor missing without one.
    EXPECT_EQ(disc->layout().has_value(), r.problem.empty());
    EXPECT_EQ(disc->problem(), r.problem);
}

// The table can be read but its one track is not audio, which has to give a reason of its own and
// not that of an unreadable disc.
CdioToc DataOnlyToc() {
    CdioToc toc;
    toc.tracks = {{1, 0, false, std::nullopt}};
    toc.leadout = 1000;
    return toc;
}

// In the last row the path holds a line feed and a byte of value 1; the message shows them as \x0A
// and \x01, so a path cannot break the line it is reported on.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CdioDiscReasonTest,
    ::testing::Values(
        Reason{"AudioDisc", "/dev/sr1", true, AudioToc({0}, 100), false, ""},
        Reason{"NoDefaultDrive", "", false, {}, false, "no CD drive found"},
        Reason{"NoDriveAtThePath", "/dev/sr7", false, {}, false, "no CD drive at /dev/sr7"},
        Reason{"EmptyDrive", "/dev/sr1", true, {}, true, "the CD drive /dev/sr1 is empty"},
        Reason{"EmptyDefaultDrive", "", true, {}, true, "the CD drive is empty"},
        Reason{"UnreadableDisc",
               "/dev/sr1",
               true,
               {},
               false,
               "no disc can be read in the CD drive /dev/sr1"},
        Reason{"DataOnlyDisc", "/dev/sr1", true, DataOnlyToc(), false,
               "the disc in the CD drive /dev/sr1 is a data-only disc"},
        Reason{"PathWithBytesThatAreNotPrintable",
               "/dev/s\nr\x01",
               false,
               {},
               false,
               "no CD drive at /dev/s\\x0Ar\\x01"}),
    [](const ::testing::TestParamInfo<Reason>& p) { return p.param.name; });

}  // namespace
}  // namespace vantor
