// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The debug window's poll against the simulated device, for a fixed time: CPU time as a
// fraction of the wall time (against an idle event loop with the same timer, measured in the
// same run), resident memory at the start and at the end, and replies lost.
//
//   bench_debug                                          10 s on each line
//   QZ_BENCH_SECONDS=60 bench_debug                      the soak
//   bench_debug --benchmark_filter=PollSimulatorOverPty  the serial port to qz300-sim only
//   bench_debug --benchmark_filter=RxMessage             the reply check alone
//
// The channel comes from makeChannel(): an in-process line that paces bytes as 9600 baud
// would, or the serial port (QtSerialChannel) on the pseudo-terminal of qz300-sim running
// paced at 9600 baud as a process of its own, so the CPU time measured is the tool's alone;
// the simulator's own share is reported beside it.
#include "bench/benchmain.h"
#include "bench/debug/benchline.h"
#include "bench/debug/simulatedline.h"
#include "bench/pacedsimulator.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/monitorprotocol.h"
#include "link/core/bytechannel.h"
#include "link/serial/qtserialchannel.h"
#include "tools/sim/simmonitor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

enum class Line {
    InProcess, // benchline::SimulatedLine, paced
    SerialPty, // QtSerialChannel to qz300-sim --pace
};

std::unique_ptr<devicelink::ByteChannel> makeChannel(Line line)
{
    if (line == Line::SerialPty)
        return std::make_unique<devicelink::QtSerialChannel>();
    return std::make_unique<benchline::SimulatedLine>(benchline::SimulatedLine::Timing::Paced);
}

using benchline::residentKiB;
using benchline::runFor;

void soak(benchmark::State &state, Line line)
{
    std::optional<qzbench::PacedSimulator> simulator;
    devicelink::PortSpec spec;
    if (line == Line::SerialPty) {
        simulator.emplace();
        if (simulator->path().isEmpty()) {
            state.SkipWithError("qz300-sim found no pseudo-terminal");
            return;
        }
        spec.devicePath = simulator->path();
    }
    for (auto _ : state) {
        const double baseline = benchline::idleLoopShare(debug::DebugMonitor::kTickInterval);

        debug::DebugMonitor monitor(makeChannel(line), QLocale::c());
        if (monitor.start(spec) != devicelink::ChannelError::None) {
            state.SkipWithError("the port did not open");
            return;
        }
        runFor(1500ms); // warm-up: every field filled once, the heap settled
        const double rssStart = residentKiB();
        const auto before = monitor.counters();
        const double simCpu0 = simulator ? simulator->cpuSeconds() : 0;
        QElapsedTimer wall;
        wall.start();
        // a quarter in, to tell a one-time rise (first-use buffers) from a steady leak
        double rssQuarter = 0;
        QTimer::singleShot(benchline::runTime() / 4, [&rssQuarter] { rssQuarter = residentKiB(); });
        const double fraction = runFor(benchline::runTime());
        const double simCpu = simulator ? simulator->cpuSeconds() - simCpu0 : 0;
        const auto after = monitor.counters();
        const double rssEnd = residentKiB();
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);

        const auto ticks = after.ticks - before.ticks;
        state.counters["cpu_fraction_pct"] = fraction * 100.0;
        state.counters["baseline_cpu_pct"] = baseline * 100.0;
        state.counters["cpu_vs_idle"] = baseline > 0 ? fraction / baseline : 0.0;
        state.counters["rss_start_KiB"] = rssStart;
        state.counters["rss_end_KiB"] = rssEnd;
        state.counters["rss_growth_KiB"] = rssEnd - rssStart;
        state.counters["rss_quarter_KiB"] = rssQuarter;
        state.counters["rss_growth_after_quarter_KiB"] = rssEnd - rssQuarter;
        state.counters["ticks"] = double(ticks);
        state.counters["ticks_per_s"] = double(ticks) / (double(wall.nsecsElapsed()) / 1e9);
        state.counters["lost_replies"] = double(after.misses - before.misses);
        if (simulator)
            state.counters["sim_cpu_pct"] = simCpu / (double(wall.nsecsElapsed()) / 1e9) * 100.0;
    }
}

void PollSimulatedDevice(benchmark::State &state)
{
    soak(state, Line::InProcess);
}
BENCHMARK(PollSimulatedDevice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The same poll on the serial port to qz300-sim over a pseudo-terminal.
void PollSimulatorOverPty(benchmark::State &state)
{
    soak(state, Line::SerialPty);
}
BENCHMARK(PollSimulatorOverPty)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The reply check alone, on a 13-byte value reply behind a few stray bytes.
void RxMessage(benchmark::State &state)
{
    debug::MonitorReceiver receiver(debug::InitChannels(), QLocale::c());
    const QByteArray rx = QByteArray::fromHex("55aa007e100204ff130000803e01d41003");
    for (auto _ : state)
        benchmark::DoNotOptimize(receiver.RxMessage(0, rx));
}
BENCHMARK(RxMessage);

} // namespace

QZBENCH_MAIN(QCoreApplication, qzbench::Screen::Offscreen)
