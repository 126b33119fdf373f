// SPDX-License-Identifier: GPL-3.0-or-later
// End to end and in real time: one disc ripped as a BIN with its sheet and as lossless sound files
// (one FLAC for the disc, one FLAC per track, AIFF and WAVE), each played by the stand-in device
// through SDL's disk driver from a frame inside track 2 to the end. Every rip must sound exactly
// what the BIN sounds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/SdlAudioOutput.h"
#include "audio/SteadyClock.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/ImageDisc.h"
#include "disc/MsfText.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/DiskAudio.h"
#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using discfiles::PatternFrames;

// Three tracks of 50, 60 and 40 frames.
constexpr std::int64_t kTrackStarts[] = {0, 50, 110};
constexpr std::int64_t kDiscFrames = 150;
constexpr std::int64_t kFrom = 50 + 13;  // "seek cd to 2:00:00:13"

std::vector<std::byte> Frames(std::int64_t first, std::int64_t count) {
    const auto all = PatternFrames(1, kDiscFrames);
    const auto bytes = [](std::int64_t frames) {
        return static_cast<std::ptrdiff_t>(frames) * static_cast<std::ptrdiff_t>(kBytesPerFrame);
    };
    return {all.begin() + bytes(first), all.begin() + bytes(first + count)};
}

std::string Tracks(const char* file, const char* type) {
    std::string sheet = std::string("FILE \"") + file + "\" " + type + "\n";
    for (int t = 0; t < 3; ++t) {
        sheet += "  TRACK 0" + std::to_string(t + 1) + " AUDIO\n    INDEX 01 " +
                 MsfText(kTrackStarts[t]) + "\n";
    }
    return sheet;
}

struct Rip {
    const char* name;
    std::function<void(const TempFolder&)> write;  // the files and "disc.cue"
};

const Rip kBin{"bin", [](const TempFolder& folder) {
                   folder.write("disc.bin", PatternFrames(1, kDiscFrames));
                   folder.write("disc.cue", Tracks("disc.bin", "BINARY"));
               }};

const Rip kRips[] = {
    {"one flac named as wave",
     [](const TempFolder& folder) {
         discfiles::WriteSoundFile(folder.path("disc.flac"), PatternFrames(1, kDiscFrames));
         folder.write("disc.cue", Tracks("disc.flac", "WAVE"));
     }},
    {"one flac per track",
     [](const TempFolder& folder) {
         std::string sheet;
         for (int t = 0; t < 3; ++t) {
             const std::int64_t end = t < 2 ? kTrackStarts[t + 1] : kDiscFrames;
             // Built in steps: GCC 12 at -O3 warns, wrongly, of an overlap in "0" + std::string.
             std::string name = "0";
             name += std::to_string(t + 1) + ".flac";
             discfiles::WriteSoundFile(folder.path(name),
                                       Frames(kTrackStarts[t], end - kTrackStarts[t]));
             sheet += "FILE \"" + name + "\" FLAC\n  TRACK 0" + std::to_string(t + 1) +
                      " AUDIO\n    INDEX 01 00:00:00\n";
         }
         folder.write("disc.cue", sheet);
     }},
    {"one aiff",
     [](const TempFolder& folder) {
         discfiles::WriteSoundFile(folder.path("disc.aiff"), PatternFrames(1, kDiscFrames),
                                   {.format = discfiles::kAiff});
         folder.write("disc.cue", Tracks("disc.aiff", "AIFF"));
     }},
    {"one wave",
     [](const TempFolder& folder) {
         discfiles::WriteSoundFile(folder.path("disc.wav"), PatternFrames(1, kDiscFrames),
                                   {.format = discfiles::kWave});
         folder.write("disc.cue", Tracks("disc.wav", "WAVE"));
     }},
};

// What the disk driver wrote while the device played `rip` from kFrom to the end.
std::vector<std::byte> Played(const Rip& rip) {
    TempFolder folder;
    rip.write(folder);
    discfiles::DiskAudioRecorder recorder(folder.path("sound.raw"));
    auto disc = std::make_shared<ImageDisc>(folder.path("disc.cue"));
    std::string error;
    static const SteadyClock kClock;
    auto output = SdlAudioOutput::Open(kClock, error);
    EXPECT_NE(output, nullptr) << error;
    if (!output)
        return {};
    {
        StandInDevice device(disc, *output);  // shares the disc with the output's reads
        MciChannel channel(device);
        channel.send("open cdaudio alias cd");
        EXPECT_EQ(channel.send("status cd length"), "00:02:00");
        EXPECT_EQ(channel.send("seek cd to 2:00:00:13"), "");
        EXPECT_EQ(channel.send("play cd"), "");
        for (int i = 0; i < 100 && device.drive().mode() == Drive::Mode::Playing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(device.drive().mode(), Drive::Mode::Stopped);
        channel.send("set cd time format ms");
        EXPECT_EQ(channel.send("status cd position"), "2000");
    }
    output.reset();  // closes SDL's device: all it wrote is in
    return recorder.sound();
}

TEST(LosslessRipSound, EveryRipSoundsWhatTheBinSounds) {
    const std::vector<std::byte> fromBin = Played(kBin);
    ASSERT_TRUE(fromBin == Frames(kFrom, kDiscFrames - kFrom));
    for (const Rip& rip : kRips) {
        SCOPED_TRACE(rip.name);
        const std::vector<std::byte> heard = Played(rip);
        EXPECT_EQ(heard.size(), fromBin.size());
        EXPECT_TRUE(heard == fromBin);
    }
}

}  // namespace
}  // namespace vantor
