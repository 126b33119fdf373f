// SPDX-License-Identifier: GPL-3.0-or-later
// The player playing an 8 s track through our PulseAudio output, its server killed 3 s in and
// started again 2 s later, against a private PulseAudio and a private PipeWire with
// pipewire-pulse: the elapsed time stands still while nothing is heard, and the recording hears
// the track go on from where it stopped, as long in all as a run without the fault (the track
// less the player's move 2 s before its end, plus up to one 500 ms tick).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/PulseAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "fakes/PatternHeard.h"
#include "fakes/SoundServers.h"
#include "fakes/TempFolder.h"
#include "player/Vantor.h"

namespace vantor {
namespace {

using std::chrono::milliseconds;

constexpr std::int64_t kSamplesPerSecond = 44100;

std::string Described(const std::vector<PlaceRun>& runs) {
    std::string text;
    for (const PlaceRun& run : runs)
        text += " [" + std::to_string(run.first) + ", " + std::to_string(run.end) + ") at " +
                std::to_string(run.at);
    return text;
}

class SoundServerPlayTest : public ::testing::TestWithParam<SoundServerKind> {};

TEST_P(SoundServerPlayTest, TheTrackGoesOnWhereItStoppedAndTheElapsedTimeWaitsForIt) {
    if (!Output(std::string("command -v ") + GetParam().needed).first)
        GTEST_FAIL() << GetParam().needed << " are needed (tools/setup installs them)";
    auto server = GetParam().make();
    ASSERT_TRUE(server->ready()) << server->log();
    ::setenv("PULSE_SERVER", server->address().c_str(), 1);
    TempFolder folder;
    folder.write("disc.bin", discfiles::PatternFrames(1, 8 * kFramesPerSecond));
    folder.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    std::ostringstream messages;
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"), messages);
    SteadyClock clock;
    std::string error;
    auto output = PulseAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;
    ASSERT_TRUE(server->record(folder.path("before.raw")));

    std::set<std::string> elapsedWhileGone;
    std::string reasonWhileGone;
    bool cameBack = false;
    bool ended = false;
    ::testing::internal::CaptureStderr();
    {
        StandInDevice device(disc, *output);
        MciChannel channel(device);
        FakeMessageBoxes boxes;
        MemoryStore store;
        Vantor player(channel, boxes, store);
        player.FormLoad();
        player.Command1Click(1);
        player.Command4Click();
        // The window's timer, every 500 ms; the server goes at 3 s and is back at 5 s.
        for (int tick = 1; tick <= 40 && !ended; ++tick) {
            std::this_thread::sleep_for(milliseconds(500));
            if (tick == 6)
                server->kill();
            if (tick == 10)
                cameBack = server->comeBack(folder.path("after.raw"));
            player.Timer1Tick();
            if (tick >= 7 && tick < 10) {
                elapsedWhileGone.insert(player.form().Label9.caption);
                if (const Status sounding = output->sounding(); !sounding.ok())
                    reasonWhileGone = sounding.reason();
            }
            ended = !player.form().Label1.visible;
        }
        player.FormUnload();
    }
    output.reset();
    ::testing::internal::GetCapturedStderr();
    ::unsetenv("PULSE_SERVER");
    std::vector<PlaceRun> runs;
    for (const auto& piece : server->recorded()) {
        for (const PlaceRun& run : Joined(RunsHeard(piece), kSamplesPerSecond / 20))
            runs.push_back(run);
    }

    ASSERT_TRUE(cameBack) << server->log();
    EXPECT_TRUE(ended) << "the list never ended";
    EXPECT_EQ(elapsedWhileGone.size(), 1u) << "the elapsed time ran on while nothing was heard";
    EXPECT_EQ(reasonWhileGone, "The sound server went away; waiting for it.");
    ASSERT_EQ(runs.size(), 2u) << Described(runs);
    const std::int64_t wentOn = runs[1].first - runs[0].end;
    EXPECT_LE(std::abs(wentOn), kSamplesPerSecond / 10) << "lost or repeated where it went on";
    const std::int64_t heard = (runs[0].end - runs[0].first) + (runs[1].end - runs[1].first);
    EXPECT_GE(heard, 6 * kSamplesPerSecond);
    EXPECT_LE(heard, 6 * kSamplesPerSecond + 6 * kSamplesPerSecond / 10);
    std::printf(
        "%s: elapsed time while gone %s; went on %lld samples from where it stopped; "
        "heard %.3f s of the 8 s track\n",
        GetParam().name, elapsedWhileGone.empty() ? "-" : elapsedWhileGone.begin()->c_str(),
        static_cast<long long>(wentOn), static_cast<double>(heard) / kSamplesPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Servers, SoundServerPlayTest, ::testing::ValuesIn(kSoundServerKinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace vantor
