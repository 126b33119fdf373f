// SPDX-License-Identifier: GPL-3.0-or-later
// Spanfill's suggestions on lists of 500 entries, read from the list's lines as the Options items
// read them, and beside them a brute-force search on small lists that shows the answers equal
// (a benchmark whose answers differ stops with an error).
//
// Goals: Best fill of 500 entries against a 90-minute side under 50 ms; the two-side split of
// 500 entries under 200 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fakes/BruteForceFill.h"
#include "planner/BestFill.h"
#include "planner/SongLengths.h"
#include "planner/TwoSides.h"

namespace vantor {
namespace {

// `count` list lines of songs between `shortest` and `longest` seconds, m:ss as typed.
std::vector<std::string> Songs(std::size_t count, long long shortest, long long longest,
                               unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const long long seconds = shortest + Below(random, longest - shortest + 1);
        char time[32];
        std::snprintf(time, sizeof time, "%lld:%02lld", seconds / 60, seconds % 60);
        lines.push_back(std::string("\t") + time + "\tSong " + std::to_string(i + 1));
    }
    return lines;
}

// Songs of 2:00 to 7:00, a typical list.
const std::vector<std::string>& Typical500() {
    static const std::vector<std::string> kLines = Songs(500, 120, 420, 500);
    return kLines;
}

void BM_BestFill500EntriesOn90MinuteSide(benchmark::State& state) {
    for (auto _ : state) {
        const SongLengths songs = ReadSongLengths(Typical500(), 0);
        benchmark::DoNotOptimize(BestFill(songs.seconds, 5400));
    }
}
BENCHMARK(BM_BestFill500EntriesOn90MinuteSide)->Unit(benchmark::kMillisecond);

// Sides of 45 minutes (a C90) and of 90 minutes.
void BM_TwoSides500Entries(benchmark::State& state) {
    const long long side = state.range(0);
    for (auto _ : state) {
        const SongLengths songs = ReadSongLengths(Typical500(), 0);
        benchmark::DoNotOptimize(SplitTwoSides(songs.seconds, side));
    }
}
BENCHMARK(BM_TwoSides500Entries)->Arg(2700)->Arg(5400)->Unit(benchmark::kMillisecond);

// With the 3-second gaps, and songs typed in whole minutes, where sums are rigid and the bound's
// songs often cannot be split, so the search runs: against 60-minute sides, the slowest kind of
// list found among 1,620 random ones of many kinds (this seed, 100 songs, was the slowest).
void BM_TwoSidesWholeMinutesWithGaps(benchmark::State& state) {
    std::mt19937 random(2);
    std::vector<std::string> lines;
    for (long long i = 0; i < state.range(0); ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "\t%lld:00\tSong", 2 + Below(random, 8));
        lines.emplace_back(line);
    }
    for (auto _ : state) {
        const SongLengths songs = ReadSongLengths(lines, 3);
        benchmark::DoNotOptimize(SplitTwoSides(songs.seconds, 3600));
    }
}
BENCHMARK(BM_TwoSidesWholeMinutesWithGaps)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// 500 songs of 5 to 30 minutes against 30-minute sides: few fit, many ways tie.
void BM_TwoSides500LongSongs(benchmark::State& state) {
    const std::vector<std::string> lines = Songs(500, 300, 1800, 11);
    for (auto _ : state) {
        const SongLengths songs = ReadSongLengths(lines, 0);
        benchmark::DoNotOptimize(SplitTwoSides(songs.seconds, 1800));
    }
}
BENCHMARK(BM_TwoSides500LongSongs)->Unit(benchmark::kMillisecond);

// Random small lists (up to `range(0)` songs), each suggestion against the brute force.
std::vector<std::vector<long long>> SmallLists(long long most, long long side) {
    std::mt19937 random(static_cast<unsigned>(most));
    std::vector<std::vector<long long>> lists(64);
    for (auto& lengths : lists) {
        lengths.resize(static_cast<std::size_t>(1 + Below(random, most)));
        for (long long& length : lengths) length = 60 + Below(random, side / 2);
    }
    return lists;
}

void BM_BestFillEqualsBruteForce(benchmark::State& state) {
    const long long side = 1200;
    const auto lists = SmallLists(state.range(0), side);
    for (auto _ : state) {
        for (const auto& lengths : lists) {
            const auto fill = BestFill(lengths, side);
            if (!fill || MaskOf(fill->songs) != BruteBestFill(lengths, side)) {
                state.SkipWithError("Best fill differs from the brute force");
                return;
            }
        }
    }
    state.counters["lists"] = static_cast<double>(lists.size());
}
BENCHMARK(BM_BestFillEqualsBruteForce)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_TwoSidesEqualsBruteForce(benchmark::State& state) {
    const long long side = 1200;
    const auto lists = SmallLists(state.range(0), side);
    for (auto _ : state) {
        for (const auto& lengths : lists) {
            const BruteSides brute = BruteTwoSidesBySideA(lengths, side);
            for (const auto& sides :
                 {SplitTwoSides(lengths, side), SplitTwoSidesBySearch(lengths, side)}) {
                if (!sides || MaskOf(sides->sideA.songs) != brute.sideA ||
                    MaskOf(sides->sideB.songs) != brute.sideB) {
                    state.SkipWithError("the two-side split differs from the brute force");
                    return;
                }
            }
        }
    }
    state.counters["lists"] = static_cast<double>(lists.size());
}
BENCHMARK(BM_TwoSidesEqualsBruteForce)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
