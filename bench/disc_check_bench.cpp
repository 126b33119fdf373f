// SPDX-License-Identifier: GPL-3.0-or-later
// What the player's own work costs on a disc image, by the number of files the image names, beside
// the same disc held in memory: a monitor tick while an entry plays (its five commands and the
// display's texts), the same right after the sheet was touched, and loading a 52-track disc (the
// scan and the play list's preparation, as at every disc change). The image is opened as the
// program opens it, looked at on a thread of its own, and the drive looks at it once per event as
// in the program (or, lookPerCommand, at every command as it did before); the memory disc is looked
// at directly. Nothing sounds: the output counts frames on a clock that stands still, so every tick
// is the same tick.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/CountingAudioOutput.h"
#include "device/MciCommand.h"
#include "device/StandInDevice.h"
#include "disc/DiscModule.h"
#include "disc/MsfText.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/ManualClock.h"
#include "fakes/MemoryDisc.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "player/Vantor.h"

namespace vantor {
namespace {

constexpr std::int64_t kTrackFrames = 3 * kFramesPerSecond;

// An image of `tracks` tracks of kTrackFrames frames over `files` raw files (one file per track
// when they are equal, else one file for the whole disc). The files are sparse: their sectors
// are never read here.
void WriteImage(const TempFolder& folder, int tracks, int files) {
    std::string sheet;
    for (int t = 0; t < tracks; ++t) {
        const bool ownFile = files == tracks;
        if (ownFile || t == 0) {
            const std::string name = std::string("t").append(std::to_string(t)).append(".bin");
            folder.write(name, std::string());
            std::filesystem::resize_file(
                folder.path(name),
                static_cast<std::uintmax_t>((ownFile ? 1 : tracks) * kTrackFrames) *
                    kBytesPerFrame);
            sheet += "FILE \"" + name + "\" BINARY\n";
        }
        const std::int64_t start = files == tracks ? 0 : t * kTrackFrames;
        sheet += "  TRACK " + std::string(t < 9 ? "0" : "") + std::to_string(t + 1) +
                 " AUDIO\n    INDEX 01 " + MsfText(start) + "\n";
    }
    folder.write("disc.cue", sheet);
}

// The player's behaviour on the stand-in device, on an image (files > 0) or a memory disc.
struct Player {
    Player(int tracks, int files, bool lookPerCommand = false) {
        if (files > 0) {
            WriteImage(folder, tracks, files);
            disc = OpenDiscOffThread(folder.path("disc.cue").c_str());
        } else {
            disc = std::make_shared<MemoryDisc>(
                std::vector<std::int64_t>(static_cast<std::size_t>(tracks), kTrackFrames));
        }
        device = std::make_unique<StandInDevice>(disc, output);
        if (!lookPerCommand)
            device->drive().lookOncePerTurn();
        channel = std::make_unique<MciChannel>(*device);
        vantor = std::make_unique<Vantor>(*channel, boxes, store);
    }

    // One event of the window: the handler, then the drive's turn ends.
    template <typename Handler>
    void event(Handler handler) {
        handler(*vantor);
        device->drive().nextTurn();
    }

    // The monitor's tick, as one event.
    void tick() {
        event([](Vantor& v) { v.Timer1Tick(); });
    }

    // Loads the disc, plays its first entry and ticks one second in, where every tick after
    // stays (the clock stands still).
    void playOneSecondIn() {
        event([](Vantor& v) { v.FormLoad(); });
        event([](Vantor& v) { v.Command4Click(); });
        clock.advance(1000);
        tick();
    }

    // Fails `state` unless the ticks stayed one second into the first entry of the same disc.
    void checkStillOneSecondIn(benchmark::State& state, const char* ifAnotherDisc) const {
        if (vantor->form().Label9.caption != "0:01" || vantor->state().CurrentEntry != 1) {
            state.SkipWithError("the tick did not stay one second into the first track");
        }
        if (disc->generation() != 0) {
            state.SkipWithError(ifAnotherDisc);
        }
    }

    TempFolder folder;
    std::shared_ptr<DiscSource> disc;
    ManualClock clock;
    CountingAudioOutput output{clock};
    std::unique_ptr<StandInDevice> device;
    std::unique_ptr<MciChannel> channel;
    FakeMessageBoxes boxes;
    MemoryStore store;
    std::unique_ptr<Vantor> vantor;
};

// range(0): files of the image (one per track), 0 for a memory disc of as many tracks as range(1);
// range(2): 1 to look at the disc at every command.
void BM_PlayingTick(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    Player player(static_cast<int>(state.range(1)), files, state.range(2) != 0);
    player.playOneSecondIn();
    for (auto _ : state) {
        player.tick();
    }
    player.checkStillOneSecondIn(state, "the disc changed during the benchmark");
}
BENCHMARK(BM_PlayingTick)
    ->ArgNames({"files", "tracks", "lookPerCommand"})
    ->Args({1, 1, 0})
    ->Args({12, 12, 0})
    ->Args({99, 99, 0})
    ->Args({0, 1, 0})
    ->Args({0, 12, 0})
    ->Args({0, 99, 0})
    ->Args({1, 1, 1})
    ->Args({12, 12, 1})
    ->Args({99, 99, 1})
    ->Unit(benchmark::kMicrosecond);

// A tick right after the sheet was touched (its time changed, its text not): the look the watch
// sends to the full check (the files watched again, their stamps compared, the sheet read
// again), which finds the same disc. range(0): files of the image, one per track.
void BM_PlayingTickAfterTouch(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    Player player(files, files);
    player.playOneSecondIn();
    const std::string sheet = player.folder.path("disc.cue");
    timespec stamp{};
    clock_gettime(CLOCK_REALTIME, &stamp);
    for (auto _ : state) {
        state.PauseTiming();
        ++stamp.tv_sec;
        const timespec times[2] = {stamp, stamp};
        utimensat(AT_FDCWD, sheet.c_str(), times, 0);
        state.ResumeTiming();
        player.tick();
    }
    player.checkStillOneSecondIn(state, "the touch was taken for another disc");
}
BENCHMARK(BM_PlayingTickAfterTouch)->ArgName("files")->Arg(12)->Unit(benchmark::kMicrosecond);

// The load of a 52-track disc: range(0) files (52: one per track, 1: one for the disc, 0: in
// memory); range(1): 1 to look at the disc at every command.
void BM_Load52TrackDisc(benchmark::State& state) {
    constexpr int kTracks = 52;
    Player player(kTracks, static_cast<int>(state.range(0)), state.range(1) != 0);
    Vantor& vantor = *player.vantor;
    for (auto _ : state) {
        player.event([](Vantor& v) { v.FormLoad(); });
    }
    if (vantor.state().EntryCount != kTracks) {
        state.SkipWithError("the scan did not find the 52 tracks");
    }
}
BENCHMARK(BM_Load52TrackDisc)
    ->ArgNames({"files", "lookPerCommand"})
    ->Args({52, 0})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({52, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
