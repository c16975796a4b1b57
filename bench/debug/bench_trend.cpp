// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The debug window's history: the trend's redraw, the CPU the windows take with the trend open
// against the simulated device, and the memory of a session far longer than the ring holds.
//
//   bench_trend                                          every benchmark, 10 s on the line
//   QZ_BENCH_SECONDS=60 bench_trend                      the full minute on the line
//   bench_trend --benchmark_filter=TrendRedraw           the redraw alone
//   bench_trend --benchmark_filter=TrendWindowOverPty    qz300-sim over a pseudo-terminal
//   bench_trend --benchmark_filter=SoakEightHours        the ring filled, then run as long again
//
// The redraw is timed against a floor measured in the same run: the same plot with the same
// lanes, labels and axis, and no samples. The CPU share is the whole process's, for the debug
// window alone and then with the trend window open beside it, against an idle event loop.
#include "bench/benchmain.h"
#include "bench/debug/benchline.h"
#include "bench/debug/debugwindowbench.h"
#include "bench/debug/simulatedline.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/monitorhistory.h"
#include "debug/ui/frmdebug.h"
#include "debug/ui/frmtrend.h"
#include "debug/ui/trendplot.h"
#include "link/core/bytechannel.h"
#include "tools/sim/simmonitor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

using benchline::residentKiB;
using benchline::runFor;

// A session's history: every channel a value every tick for the span, far denser than the
// poll (one channel a tick), moving as a slow sine with some noise; digital ones switch.
void fill(debug::MonitorHistory &history, qint64 end, std::chrono::milliseconds span,
          bool everyChannelEveryTick)
{
    const qint64 ticks = span.count() / 100;
    history.startPass(end - span.count());
    for (qint64 t = 0; t < ticks; ++t) {
        const qint64 time = end - span.count() + (t + 1) * 100;
        for (int c = 0; c < debug::kChannelCount; ++c) {
            if (!everyChannelEveryTick && t % debug::kChannelCount != c)
                continue;
            debug::Sample s;
            s.time = time;
            s.channel = std::uint8_t(c);
            s.kind = debug::SampleKind::Value;
            const double phase = double(t) / 600.0 + c;
            s.value = float(0.5 + 0.4 * std::sin(phase) + 0.02 * std::sin(double(t) * 1.7 + c));
            if (c >= 6 && c < 10)
                s.value *= 100.0f;
            history.append(s, QString());
        }
    }
}

// One redraw of the trend plot, shown on the platform's screen, as the window repaints it.
void redraw(benchmark::State &state, bool everyChannelEveryTick)
{
    const qint64 end = QDateTime::currentMSecsSinceEpoch();
    debug::MonitorHistory full;
    fill(full, end, 30min, everyChannelEveryTick);
    debug::MonitorHistory empty;

    debug::ChannelSet all;
    all.set();
    const auto plotOf = [&](const debug::MonitorHistory &history) {
        auto plot = std::make_unique<debug::TrendPlot>(history);
        plot->resize(1100, 720);
        plot->setChannels(all);
        plot->setView(end, 30min);
        plot->show();
        QCoreApplication::processEvents();
        return plot;
    };
    const auto floorPlot = plotOf(empty);
    const auto plot = plotOf(full);

    // the floor: lanes, labels, axis, no samples
    constexpr int kFloorRounds = 50;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kFloorRounds; ++i)
        floorPlot->repaint();
    const double floorMs = double(timer.nsecsElapsed()) / 1e6 / kFloorRounds;

    for (auto _ : state)
        plot->repaint();

    // the redraw's own mean, taken again after the timed loop so the ratio has both ends
    timer.restart();
    constexpr int kRounds = 50;
    for (int i = 0; i < kRounds; ++i)
        plot->repaint();
    const double redrawMs = double(timer.nsecsElapsed()) / 1e6 / kRounds;

    state.SetLabel("1100 x 720, 14 lanes, 30 minutes");
    state.counters["samples"] = double(full.ring().size());
    state.counters["floor_ms"] = floorMs;
    state.counters["redraw_ms"] = redrawMs;
    state.counters["vs_floor"] = floorMs > 0 ? redrawMs / floorMs : 0.0;
}

void TrendRedraw(benchmark::State &state)
{
    redraw(state, true);
}
BENCHMARK(TrendRedraw)->Unit(benchmark::kMillisecond);

// The same with what the poll itself gives in 30 minutes: one channel a tick.
void TrendRedrawPollDensity(benchmark::State &state)
{
    redraw(state, false);
}
BENCHMARK(TrendRedrawPollDensity)->Unit(benchmark::kMillisecond);

// The debug window polling qz300-sim over the serial port, alone and then with the trend
// window open (live, the last minute: the span that repaints most often).
void TrendWindowOverPty(benchmark::State &state)
{
    benchline::overSimulator(
        state, [&state](std::unique_ptr<debug::frmDebug> &window, double baseline) {
            const auto ticks0 = window->monitor()->counters();
            const double alone = runFor(benchline::runTime() / 2);

            window->ButtTrend()->click();
            debug::frmTrend *trend = window->trendWindow();
            trend->resize(1100, 760);
            runFor(2s);
            const auto ticks1 = window->monitor()->counters();
            QElapsedTimer wall;
            wall.start();
            const double withTrend = runFor(benchline::runTime());
            state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
            const auto ticks2 = window->monitor()->counters();
            const std::uint64_t passes = window->monitor()->history().statistics().passes;
            window.reset();

            state.counters["cpu_with_trend_pct"] = withTrend * 100.0;
            state.counters["cpu_window_alone_pct"] = alone * 100.0;
            state.counters["baseline_cpu_pct"] = baseline * 100.0;
            state.counters["trend_vs_alone"] = alone > 0 ? withTrend / alone : 0.0;
            state.counters["lost_replies"]
                = double(ticks2.misses - ticks1.misses + ticks1.misses - ticks0.misses);
            state.counters["ticks_per_s"]
                = double(ticks2.ticks - ticks1.ticks) / (double(wall.nsecsElapsed()) / 1e9);
            state.counters["passes"] = double(passes);
        });
}
BENCHMARK(TrendWindowOverPty)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Eight hours of ticks fed to the monitor by hand as fast as it takes them, its samples
// stamped 100 ms apart; then eight hours more. The ring fills in the first half; in the second
// the memory must stay where it was.
void SoakEightHours(benchmark::State &state)
{
    constexpr qint64 kTicks = 8 * 3600 * 10;
    for (auto _ : state) {
        qint64 clock = QDateTime::currentMSecsSinceEpoch();
        debug::DebugMonitor monitor(
            std::make_unique<benchline::SimulatedLine>(benchline::SimulatedLine::Timing::Instant),
            QLocale::c());
        monitor.setClock([&clock] { return clock; });
        monitor.setTickInterval(std::chrono::hours(24));
        monitor.start(devicelink::PortSpec {});
        std::uint64_t rows = 0;
        QObject::connect(&monitor, &debug::DebugMonitor::passCompleted, &monitor,
                         [&rows](const debug::PassRow &) { ++rows; });
        // warm-up: ten passes, every field and status text made once
        for (int i = 0; i < 10 * debug::kChannelCount; ++i) {
            clock += 100;
            monitor.TimerRX_Timer();
        }
        const double rssStart = residentKiB();
        QElapsedTimer wall;
        wall.start();
        for (qint64 i = 0; i < kTicks; ++i) {
            clock += 100;
            monitor.TimerRX_Timer();
        }
        const double fillSeconds = double(wall.nsecsElapsed()) / 1e9;
        const double rssFull = residentKiB();
        for (qint64 i = 0; i < kTicks; ++i) {
            clock += 100;
            monitor.TimerRX_Timer();
        }
        const double rssEnd = residentKiB();
        state.SetIterationTime(fillSeconds);

        const debug::SampleRing &ring = monitor.history().ring();
        state.counters["eight_hours_s"] = fillSeconds;
        state.counters["ring_KiB"] = double(ring.bytes()) / 1024.0;
        state.counters["rss_growth_filling_KiB"] = rssFull - rssStart;
        state.counters["rss_growth_after_full_KiB"] = rssEnd - rssFull;
        state.counters["samples_kept"] = double(ring.size());
        state.counters["samples_fed"] = double(ring.appended());
        state.counters["passes"] = double(rows);
        state.counters["replies"] = double(monitor.history().statistics().replies);
    }
}
BENCHMARK(SoakEightHours)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::Offscreen)
