// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The debug window itself (its fields, statistics line, status bar and serial port) polling
// qz300-sim --pace over the pseudo-terminal for a fixed time: the process's CPU time as a share
// of one core (target at most 0.8 % over 60 s) against an idle event loop with the same timer
// in the same run, the replies lost, the wake-ups a second, and resident memory at the start, a
// quarter in and at the end (no growth after the first quarter but the sample ring's own: it
// takes its pages as it fills, 16 bytes a tick, which the run reports beside the growth).
//
//   QZ_BENCH_SECONDS=60 bench_debug_window     the one-minute soak (10 s when not set)
#include "bench/benchmain.h"
#include "bench/debug/benchline.h"
#include "bench/debug/debugwindowbench.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/samplering.h"
#include "debug/ui/frmdebug.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using namespace std::chrono_literals;
using benchline::residentKiB;
using benchline::runFor;

void DebugWindowOverPty(benchmark::State &state)
{
    benchline::overSimulator(
        state, [&state](std::unique_ptr<debug::frmDebug> &window, double baseline) {
            const double rssStart = residentKiB();
            const auto before = window->monitor()->counters();
            const debug::SampleRing &ring = window->monitor()->history().ring();
            double rssQuarter = 0;
            std::size_t ringQuarter = 0;
            QTimer::singleShot(benchline::runTime() / 4, [&] {
                rssQuarter = residentKiB();
                ringQuarter = ring.size();
            });
            const double wakeUpsBefore = benchline::wakeUps();
            QElapsedTimer wall;
            wall.start();
            const double fraction = runFor(benchline::runTime());
            const double seconds = double(wall.nsecsElapsed()) / 1e9;
            const double wakeUps = benchline::wakeUps() - wakeUpsBefore;
            const auto after = window->monitor()->counters();
            const double rssEnd = residentKiB();
            const double ringGrowth
                = double((ring.size() - ringQuarter) * sizeof(debug::Sample)) / 1024.0;
            state.SetIterationTime(seconds);

            state.counters["cpu_pct"] = fraction * 100.0;
            state.counters["baseline_cpu_pct"] = baseline * 100.0;
            state.counters["cpu_vs_idle"] = baseline > 0 ? fraction / baseline : 0.0;
            state.counters["lost_replies"] = double(after.misses - before.misses);
            state.counters["ticks_per_s"] = double(after.ticks - before.ticks) / seconds;
            state.counters["wakeups_per_s"] = wakeUps / seconds;
            state.counters["rss_start_KiB"] = rssStart;
            state.counters["rss_quarter_KiB"] = rssQuarter;
            state.counters["rss_end_KiB"] = rssEnd;
            state.counters["rss_growth_after_quarter_KiB"] = rssEnd - rssQuarter;
            state.counters["ring_growth_after_quarter_KiB"] = ringGrowth;
        });
}
BENCHMARK(DebugWindowOverPty)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::Offscreen)
