// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c put on eight devices at once (eight qz300-sim --pace, at 9600 baud each), against the
// same put on one of them, in the same run: the whole command as a script waits for it, from
// process start to exit, alternating the two so that both see the same machine.
//   ratio  median time for eight / median time for one   (target: at most 1.1)
// The program is a code length given as the argument: 39 bytes (the example's size) and 241
// (the largest).

#include "bench/benchmain.h"
#include "bench/pacedsimulator.h"
#include "compiler/core/programimage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kDevices = 8;

QByteArray programFrame(int length)
{
    QByteArray code;
    for (int i = 0; i < length; ++i)
        code.append(char(i == length - 1 ? 0x73 : 0x20 + i % 64));
    return compiler::frame::encode(compiler::frame::kProgramSelector, code);
}

// One run of qz300c to its end; the seconds it took, or a negative number when it failed.
double timeRun(const QStringList &args)
{
    QElapsedTimer clock;
    clock.start();
    if (testsupport::runTool(QStringLiteral(QZ300C), args, {.timeoutMs = 60000}).status != 0)
        return -1;
    return double(clock.nsecsElapsed()) * 1e-9;
}

void BM_PutOnEightDevicesAgainstOne(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("program.img"));
    {
        QFile f(image);
        if (!f.open(QIODevice::WriteOnly) || f.write(programFrame(int(state.range(0)))) < 0) {
            state.SkipWithError("cannot write the image");
            return;
        }
    }
    std::vector<std::unique_ptr<qzbench::PacedSimulator>> simulators;
    QStringList eight {QStringLiteral("--program-dir"), dir.path(), QStringLiteral("put")};
    QString first;
    for (int i = 0; i < kDevices; ++i) {
        auto sim = std::make_unique<qzbench::PacedSimulator>();
        if (sim->path().isEmpty()) {
            state.SkipWithError("qz300-sim did not start");
            return;
        }
        const QString device = sim->path();
        if (first.isEmpty())
            first = device;
        eight << QStringLiteral("--port") << device;
        simulators.push_back(std::move(sim));
    }
    eight << QStringLiteral("--image") << image;
    const QStringList one {QStringLiteral("--program-dir"),
                           dir.path(),
                           QStringLiteral("put"),
                           QStringLiteral("--port"),
                           first,
                           QStringLiteral("--image"),
                           image};

    std::vector<double> eightTimes, oneTimes;
    for (auto _ : state) {
        const double t1 = timeRun(one);
        const double t8 = timeRun(eight);
        if (t1 < 0 || t8 < 0) {
            state.SkipWithError("a put did not verify");
            break;
        }
        oneTimes.push_back(t1);
        eightTimes.push_back(t8);
        state.SetIterationTime(t8);
    }
    simulators.clear();
    if (oneTimes.empty())
        return;
    state.counters["one_s"] = qzbench::median(oneTimes);
    state.counters["eight_s"] = qzbench::median(eightTimes);
    state.counters["ratio"] = qzbench::median(eightTimes) / qzbench::median(oneTimes);
}

BENCHMARK(BM_PutOnEightDevicesAgainstOne)
    ->Arg(39)
    ->Arg(241)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

} // namespace

QZBENCH_MAIN(QCoreApplication, qzbench::Screen::Offscreen)
