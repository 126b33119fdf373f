// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "fakes/TempFolder.h"
#include "player/FileStore.h"

namespace vantor {
namespace {

// A store of 500 discs, each with a 12-entry list; the disc looked up is the last line.
void Write500LineStore(const TempFolder& folder) {
    std::string bytes;
    for (int i = 0; i < 500; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%02d:%02d:00", i / 60, i % 60);
        bytes += std::string(key) + "  1- 2- 3- 4- 5- 6- 7- 8- 9-10-11-12\r\n";
    }
    folder.write("cd-vantor.dat", bytes);
}

constexpr const char* kLastKey = "08:19:00";

void BM_LoadFrom500LineStore(benchmark::State& state) {
    TempFolder folder;
    Write500LineStore(folder);
    FileStore store(folder.path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.load(kLastKey));
    }
}
BENCHMARK(BM_LoadFrom500LineStore)->Unit(benchmark::kMicrosecond);

// Replaces the last disc's line, which moves it to the front: the store stays at 500 lines.
void BM_SaveTo500LineStore(benchmark::State& state) {
    TempFolder folder;
    Write500LineStore(folder);
    FileStore store(folder.path());
    for (auto _ : state) {
        store.save(kLastKey, "  3- 1- 4- 1- 5- 9- 2- 6");
    }
    if (store.StoreLines().size() != 500)
        state.SkipWithError("the store lost or gained lines");
}
BENCHMARK(BM_SaveTo500LineStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
