// What a monitor tick costs the window on screen (offscreen platform): the handler, the draw of
// the form and the paint of what changed, while playing and while paused.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "player/playback_rig.h"
#include "player/window/VantorWindow.h"

namespace vantor {
namespace {

constexpr int kTicks = 6000;  // 50 minutes

// `paused`: Pause after Play, so a tick changes nothing on the form.
void RunTicks(benchmark::State& state, bool paused) {
    // One hour-long track, of which kTicks play.
    PlaybackRig rig({3600});
    rig.vantor.FormLoad();
    VantorWindow window(rig.vantor, [] {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    auto* timer = window.findChild<QTimer*>("Timer1");
    timer->stop();  // only the ticks timed here run
    window.run([&rig] { rig.vantor.Command4Click(); });
    if (paused)
        window.run([&rig] { rig.vantor.cdpauseClick(); });
    QCoreApplication::processEvents();
    for (auto _ : state) {
        rig.clock.advance(500);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCoreApplication::processEvents();  // the paint
    }
}

void BM_WindowTickPlaying(benchmark::State& state) {
    RunTicks(state, false);
}
void BM_WindowTickPaused(benchmark::State& state) {
    RunTicks(state, true);
}
BENCHMARK(BM_WindowTickPlaying)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowTickPaused)->Iterations(kTicks)->Unit(benchmark::kMicrosecond);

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
