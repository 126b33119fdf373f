// SPDX-License-Identifier: GPL-3.0-or-later
// A disc change under the stand-in device: the drive stops at the new disc's start and answers as
// an empty drive, the reason "the disc was changed", until the window has been told by
// "status cd length" and answers with "stop cd" at once (its rescan).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/DeviceError.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/CdioDisc.h"
#include "fakes/CdioImageFiles.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using ::testing::StartsWith;

constexpr std::int64_t kSecond = kFramesPerSecond;
constexpr std::int64_t kMinute = 60 * kSecond;

// 3:00, 2:30 and 4:00: "09:30:00".
const std::vector<std::int64_t> kFirstDisc = {3 * kMinute, 2 * kMinute + 30 * kSecond, 4 * kMinute};

const std::string kChanged = NoDiscText("the disc was changed");

struct DriveRig {
    explicit DriveRig(const std::vector<std::int64_t>& tracks)
        : sharedDisc(std::make_shared<MemoryDisc>(tracks)) {
        send("open cdaudio alias cd");
    }
    std::string send(const std::string& command) { return channel.send(command); }
    Drive::Mode mode() { return device.drive().mode(); }
    // Plays from the start of track 2 for two seconds.
    void playAWhile() {
        ASSERT_EQ(send("seek cd to 2:00"), "");
        ASSERT_EQ(send("play cd"), "");
        clock.advance(2000);
        ASSERT_EQ(mode(), Drive::Mode::Playing);
    }

    std::shared_ptr<MemoryDisc> sharedDisc;
    MemoryDisc& disc = *sharedDisc;
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{sharedDisc, output};
    MciChannel channel{device};
};

struct ChangeCase {
    const char* name;
    std::vector<std::int64_t> before;  // empty: no disc
    std::vector<std::int64_t> after;
    std::string length;  // "status cd length" once the change is answered
};

const ChangeCase kChangeCases[] = {
    {"another disc", kFirstDisc, {kMinute, 30 * kSecond + 5}, "01:30:05"},
    {"the same disc again", kFirstDisc, kFirstDisc, "09:30:00"},
    {"the disc taken out", kFirstDisc, {}, NoDiscText("the drive is empty")},
    {"a disc put into the empty drive", {}, {kMinute}, "01:00:00"},
};

TEST(DriveDiscChange, EveryCommandNeedingTheDiscIsRefusedUntilTheWindowAnswersTheChange) {
    for (const ChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.name);
        DriveRig rig(c.before);
        if (!c.before.empty())
            rig.playAWhile();

        rig.disc.insert(c.after);
        std::vector<std::string> answers;
        for (const char* command :
             {"status cd length", "status cd position", "seek cd to 1:00", "play cd",
              "set cd time format ms", "status cd length", "status cd position", "seek cd to 1000",
              "set cd time format tmsf"}) {
            const std::string reply = rig.send(command);
            if (std::string_view(command).substr(0, 4) != "set ") {
                EXPECT_THAT(reply, StartsWith(kChanged)) << command;
                answers.push_back(reply);
            }
        }
        // Stopped at once, and the sound with it; pause and stop never fail.
        EXPECT_EQ(rig.mode(), Drive::Mode::Stopped);
        const std::int64_t heard = rig.output.framesHeard();
        rig.clock.advance(1000);
        EXPECT_EQ(rig.output.framesHeard(), heard) << "the run was silenced";
        EXPECT_EQ(rig.send("pause cd"), "");
        EXPECT_EQ(rig.send("stop cd"), "");
        // That stop was not the window's answer: nothing told it just before.
        answers.push_back(rig.send("status cd length"));
        EXPECT_THAT(answers.back(), StartsWith(kChanged));
        // No two answers are alike, so none can be what the window last scanned.
        EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()).size(), answers.size());

        // Told, then stopped at once (a change of format between is no matter): the window's
        // rescan reads the disc now in the drive.
        rig.send("set cd time format tmsf");
        EXPECT_EQ(rig.send("stop cd"), "");
        EXPECT_EQ(rig.send("status cd length"), c.length);
        if (c.after.empty()) {
            EXPECT_EQ(rig.send("play cd"), c.length);
            continue;
        }
        EXPECT_EQ(rig.send("status cd position"), "01:00:00:00");
        rig.clock.advance(2000);
        EXPECT_EQ(rig.send("status cd position"), "01:00:00:00");
        EXPECT_EQ(rig.send("play cd"), "");
        rig.clock.advance(2000);
        EXPECT_EQ(rig.send("status cd position"), "01:00:02:00");
    }
}

// Only a stop right after "status cd length" has told the change ends it; any other stop leaves
// it held, so the monitor's next look still differs.
TEST(DriveDiscChange, AStopThatDoesNotAnswerTheToldChangeLeavesItHeld) {
    struct Case {
        const char* name;
        std::function<void(DriveRig&)> afterTheChange;
    };
    const Case cases[] = {
        {"a stop that is the first to see it", [](DriveRig& rig) { rig.send("stop cd"); }},
        {"a stop after a refused seek (the colour bar's stop, seek, play)",
         [](DriveRig& rig) {
             rig.send("seek cd to 2:00");
             rig.send("stop cd");
         }},
        {"a stop after the length was told, then the position asked",
         [](DriveRig& rig) {
             rig.send("status cd length");
             rig.send("status cd position");
             rig.send("stop cd");
         }},
        {"a stop after the length was told, when yet another disc has gone in",
         [](DriveRig& rig) {
             rig.send("status cd length");
             rig.disc.insert({2 * kMinute});
             rig.send("stop cd");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveRig rig(kFirstDisc);
        rig.playAWhile();
        rig.disc.insert({kMinute});

        c.afterTheChange(rig);
        EXPECT_THAT(rig.send("status cd length"), StartsWith(kChanged));
        EXPECT_EQ(rig.mode(), Drive::Mode::Stopped);
        EXPECT_EQ(rig.send("stop cd"), "");
        EXPECT_THAT(rig.send("status cd length"), ::testing::EndsWith(":00:00"));
    }
}

// The same through libcdio: a Nero image replaced by another file as long.
TEST(DriveDiscChange, ALibcdioImageReplacedByAnotherAsLongIsHeldToo) {
    TempFolder folder;
    folder.write("disc.nrg", cdioimages::NrgOf(discfiles::PatternFrames(1, 600), {300, 300}));
    auto disc = std::make_shared<CdioDisc>(folder.path("disc.nrg"), CdioDisc::Kind::Image);
    ManualClock clock;
    CountingAudioOutput output{clock};
    StandInDevice device{disc, output};
    MciChannel channel{device};
    channel.send("open cdaudio alias cd");
    ASSERT_EQ(channel.send("status cd length"), "00:08:00");
    ASSERT_EQ(channel.send("play cd"), "");
    clock.advance(2000);

    folder.replace("disc.nrg", cdioimages::NrgOf(discfiles::PatternFrames(2, 600), {300, 300}));
    EXPECT_THAT(channel.send("status cd length"), StartsWith(kChanged));
    EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
    EXPECT_EQ(channel.send("stop cd"), "");
    EXPECT_EQ(channel.send("status cd length"), "00:08:00");
    EXPECT_EQ(channel.send("status cd position"), "01:00:00:00");
}

}  // namespace
}  // namespace vantor
