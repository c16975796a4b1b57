// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The debug window's poll against the simulated device, for a fixed time: CPU time as a
// fraction of the wall time (against an idle event loop with the same timer, measured in the
// same run), resident memory at the start and at the end, and replies lost.
//
//   bench_debug                                   10 s on the in-process line
//   QZ_BENCH_SECONDS=60 bench_debug               the soak
//   bench_debug --benchmark_filter=RxMessage      the reply check alone
//
// The channel comes from makeChannel(): an in-process line that paces bytes as 9600 baud
// would. A serial channel to qz300-sim on a pseudo-terminal plugs in there.
#include "debug/core/debugmonitor.h"
#include "debug/core/monitorprotocol.h"
#include "link/core/bytechannel.h"
#include "tools/sim/simmonitor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// A line to the simulated device inside this process. Each reply arrives after the time its
// request and its own bytes take at 9600 baud (ten bits a byte), as on the real line.
class SimLine final : public devicelink::ByteChannel
{
public:
    devicelink::ChannelError open(const devicelink::PortSpec &) override
    {
        m_open = true;
        return devicelink::ChannelError::None;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString errorString() const override { return {}; }
    bool write(const QByteArray &bytes) override
    {
        if (!m_open)
            return false;
        const QByteArray reply = m_sim.feed(bytes);
        if (!reply.isEmpty()) {
            const auto lineTime
                = std::chrono::microseconds((bytes.size() + reply.size()) * 10 * 1'000'000 / 9600);
            QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(lineTime),
                               this, [this, reply] {
                                   if (m_open)
                                       Q_EMIT bytesReceived(reply);
                               });
        }
        return true;
    }

private:
    sim::SimMonitor m_sim;
    bool m_open = false;
};

std::unique_ptr<devicelink::ByteChannel> makeChannel()
{
    return std::make_unique<SimLine>();
}

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

std::chrono::milliseconds soakTime()
{
    const int seconds = qEnvironmentVariableIntValue("QZ_BENCH_SECONDS");
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

// Runs the event loop for a time; returns the CPU time as a fraction of the wall time.
double runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    loop.exec();
    return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
}

void PollSimulatedDevice(benchmark::State &state)
{
    for (auto _ : state) {
        // baseline: an event loop with a precise 100 ms timer that does nothing
        QTimer idle;
        idle.setTimerType(Qt::PreciseTimer);
        idle.setInterval(debug::DebugMonitor::kTickInterval);
        QObject::connect(&idle, &QTimer::timeout, &idle, [] {});
        idle.start();
        const double baseline = runFor(2s);
        idle.stop();

        debug::DebugMonitor monitor(makeChannel(), QLocale::c());
        monitor.start(devicelink::PortSpec {});
        runFor(1s); // warm-up: every field filled once, the heap settled
        const double rssStart = residentKiB();
        const auto before = monitor.counters();
        QElapsedTimer wall;
        wall.start();
        const double fraction = runFor(soakTime());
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
        state.counters["ticks"] = double(ticks);
        state.counters["ticks_per_s"] = double(ticks) / (double(wall.nsecsElapsed()) / 1e9);
        state.counters["lost_replies"] = double(after.misses - before.misses);
    }
}
BENCHMARK(PollSimulatedDevice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
