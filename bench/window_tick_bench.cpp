// SPDX-License-Identifier: GPL-3.0-or-later
// What a monitor tick costs the window on screen (offscreen platform): the handler, the draw of
// the form, what the media remote reads after every event, and the paint of what changed, while
// playing, paused and idle.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "fakes/PlaybackRig.h"
#include "player/remote/MediaRemote.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

constexpr int kTicks = 6000;  // 50 minutes

// Playing: the position moves at every tick. Paused (Pause after Play) and idle (the disc in,
// never played): a tick changes nothing on the form.
enum class Mode { Playing, Paused, Idle };

void RunTicks(benchmark::State& state, Mode mode) {
    // One hour-long track, of which kTicks play.
    PlaybackRig rig({3600});
    rig.vantor.FormLoad();
    VantorWindow window(rig.vantor, [] {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    // As the program does after each event of the window: what the bus would be told.
    MediaRemote remote(
        rig.vantor, [&window](const std::function<void()>& handlers) { window.run(handlers); },
        [](const std::string&, const MediaRemote::Answer&) {});
    QObject::connect(&window, &VantorWindow::handled, &window, [&remote] { remote.changes(); });
    auto* timer = window.findChild<QTimer*>("Timer1");
    timer->stop();  // only the ticks timed here run
    if (mode != Mode::Idle)
        window.run([&rig] { rig.vantor.Command4Click(); });
    if (mode == Mode::Paused)
        window.run([&rig] { rig.vantor.cdpauseClick(); });
    QCoreApplication::processEvents();
    for (auto _ : state) {
        rig.clock.advance(500);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCoreApplication::processEvents();  // the paint
    }
}

void BM_WindowTickPlaying(benchmark::State& state) {
    RunTicks(state, Mode::Playing);
}
void BM_WindowTickPaused(benchmark::State& state) {
    RunTicks(state, Mode::Paused);
}
void BM_WindowTickIdle(benchmark::State& state) {
    RunTicks(state, Mode::Idle);
}
BENCHMARK(BM_WindowTickPlaying)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTickPaused)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTickIdle)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor

// Its own main: the application lives on main's stack, so it goes before Qt's globals at exit.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
