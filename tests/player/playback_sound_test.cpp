// SPDX-License-Identifier: GPL-3.0-or-later
// End to end and in real time: a generated disc image played through SDL's disk audio driver,
// which writes every buffer it would sound to a file. A short list of two entries is programmed
// and played; the file must hold the first entry's samples, then the second's.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/ImageDisc.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "player/Vantor.h"

namespace vantor {
namespace {

using discfiles::Joined;
using discfiles::PatternFrames;

constexpr std::int64_t kTrackFrames = 3 * kFramesPerSecond;

// One stereo sample of the written sound: in a PatternFrame the left sample is the frame number
// within its track and the right one tells the track and the sample's place in the frame.
struct Sample {
    int track;
    int frame;
    int index;
};

std::vector<Sample> HeardSamples(const std::string& bytes) {
    std::vector<Sample> samples;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const auto u = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        const int left = u(0) | (u(1) << 8);
        const int right = u(2) | (u(3) << 8);
        if (left == 0 && right == 0)
            continue;  // silence: paused, stopped or between runs
        samples.push_back({(right - 1) / 1024, left, (right - 1) % 1024});
    }
    return samples;
}

TEST(PlaybackSound, ProgrammedEntriesAreHeardInTheirOrder) {
    TempFolder folder;
    folder.write("disc.bin", Joined({PatternFrames(1, kTrackFrames), PatternFrames(2, kTrackFrames),
                                     PatternFrames(3, kTrackFrames)}));
    folder.write("disc.cue",
                 "FILE \"disc.bin\" BINARY\n"
                 "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n"
                 "  TRACK 03 AUDIO\n    INDEX 01 00:06:00\n");
    discfiles::DiskAudioRecorder recorder(folder.path("sound.raw"));

    std::ostringstream messages;
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"), messages);
    SteadyClock clock;
    std::string error;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(clock, error);
    ASSERT_NE(output, nullptr) << error;
    {
        StandInDevice device(disc, *output);
        MciChannel channel(device);
        FakeMessageBoxes boxes;
        MemoryStore store;
        Vantor player(channel, boxes, store);
        player.FormLoad();
        ASSERT_EQ(messages.str(), "");
        ASSERT_EQ(player.state().EntryCount, 3);

        player.Command1Click(3);
        player.Command1Click(1);
        player.Command4Click();
        // The monitor as the window's timer runs it; each entry is cut 2 s before its end.
        for (int i = 0; i < 20 && player.form().Label1.visible; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            player.Timer1Tick();
        }
        ASSERT_FALSE(player.form().Label1.visible) << "the list did not end";
        player.FormUnload();
    }
    output.reset();  // closes the device: all it wrote is in

    const std::vector<std::byte> raw = recorder.raw();
    const std::vector<Sample> heard =
        HeardSamples(std::string(reinterpret_cast<const char*>(raw.data()), raw.size()));
    ASSERT_FALSE(heard.empty());

    // Runs of samples of one track, in the order written.
    std::vector<std::size_t> runStarts{0};
    for (std::size_t i = 1; i < heard.size(); ++i) {
        if (heard[i].track != heard[i - 1].track)
            runStarts.push_back(i);
    }
    ASSERT_EQ(runStarts.size(), 2u);
    const Sample& first = heard[runStarts[0]];
    const Sample& second = heard[runStarts[1]];
    EXPECT_EQ(first.track, 3);
    EXPECT_EQ(second.track, 1);
    // Each entry is heard from its very first sample, every sample in its place.
    for (const Sample* start : {&first, &second}) {
        EXPECT_EQ(start->frame, 0);
        EXPECT_EQ(start->index, 0);
    }
    for (std::size_t r = 0; r < runStarts.size(); ++r) {
        const std::size_t end = r + 1 < runStarts.size() ? runStarts[r + 1] : heard.size();
        for (std::size_t i = runStarts[r]; i < end; ++i) {
            const std::size_t n = i - runStarts[r];
            ASSERT_EQ(heard[i].frame, static_cast<int>(n / 588)) << "run " << r << " sample " << n;
            ASSERT_EQ(heard[i].index, static_cast<int>(n % 588)) << "run " << r << " sample " << n;
        }
        // About a second of each 3 s track: cut 2 s before its end, never played to it.
        const std::size_t frames = (end - runStarts[r]) / 588;
        EXPECT_GE(frames, 60u) << "run " << r;
        EXPECT_LT(frames, static_cast<std::size_t>(kTrackFrames)) << "run " << r;
    }
}

}  // namespace
}  // namespace vantor
