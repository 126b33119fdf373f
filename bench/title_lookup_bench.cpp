// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program (as main builds it, silent, without buses) on a disc without titles, its
// settings pointing at an HTTP server of the bench's own on 127.0.0.1:
//   BM_ClickWhileLookupHangs/0: a click on a track button and one on "Clear", each drawn, with
//     lookups off; /1: the same while the lookup of the disc hangs (the server never answers).
//   BM_WindowToTitles: from Program::start() (load, draw, show) to the served titles on the track
//     buttons' tooltips, with an empty cache each time.
// Run: build-check/bench/title_lookup_bench (QT_QPA_PLATFORM=offscreen).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>

#include "app/Program.h"
#include "fakes/FakePlannerDialogs.h"
#include "fakes/LookupDisc.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"
#include "fakes/TestHttpServer.h"

namespace vantor {
namespace {

struct Rig {
    explicit Rig(bool hang) {
        server.replies[lookupdisc::kDiscPath] = {
            {200, lookupdisc::Fixture("disc-three-releases.json"), {}, hang}};
        lookupdisc::WriteSettings(folder.path() / "config", server.base().toStdString());
        qputenv("XDG_DATA_HOME", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str());
        qputenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str());
        cue = lookupdisc::WriteSheet(folder);
    }
    void start(bool lookups) {
        ProgramOptions options = SilentOptions(cue.c_str(), store, dialogs);
        options.bus = false;
        options.lookups = lookups;
        program = std::make_unique<Program>(options);
        program->start();
    }
    QPushButton* button(const QString& name) const {
        return program->window().findChild<QPushButton*>(name);
    }

    QApplication& application = TestApplication();  // before the server's socket
    TempFolder folder;
    TestHttpServer server;
    std::string cue;
    MemoryStore store;
    FakePlannerDialogs dialogs;
    std::unique_ptr<Program> program;
};

void BM_ClickWhileLookupHangs(benchmark::State& state) {
    const bool lookups = state.range(0) != 0;
    Rig rig(/*hang=*/true);
    rig.start(lookups);
    if (!QTest::qWaitForWindowExposed(&rig.program->window())) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    if (lookups && !QTest::qWaitFor([&] { return !rig.server.log.empty(); }, 5000)) {
        state.SkipWithError("the lookup never reached the server");
        return;
    }
    QPushButton* track = rig.button("Command1_1");
    QPushButton* clear = rig.button("Command2");
    for (auto _ : state) {
        track->click();
        clear->click();
        QCoreApplication::processEvents();  // the paint
    }
    state.counters["requests"] = static_cast<double>(rig.server.log.size());
}
BENCHMARK(BM_ClickWhileLookupHangs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WindowToTitles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(/*hang=*/false);
        state.ResumeTiming();
        rig->start(true);
        const bool titled = QTest::qWaitFor(
            [&] { return rig->button("Command1_1")->toolTip() == "1. Song 1 - The Band"; }, 5000);
        state.PauseTiming();
        if (!titled) {
            state.SkipWithError("no titles within 5 s");
            break;
        }
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToTitles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vantor
