// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

// What the debug benchmarks share: the process's CPU time and resident memory, a run of the
// event loop for a time and the run's length from QZ_BENCH_SECONDS.

#include <chrono>
#include <ctime>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QString>
#include <QTimer>

namespace benchline {

inline double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// How often the process has gone to sleep and been woken since it started (the kernel's count
// of its voluntary context switches): the wake-ups an idle poll costs.
inline double wakeUps()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key("voluntary_ctxt_switches:");
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toDouble();
    return 0;
}

// QZ_BENCH_SECONDS, 10 s when it is not set.
inline std::chrono::milliseconds runTime()
{
    const int seconds = qEnvironmentVariableIntValue("QZ_BENCH_SECONDS");
    return std::chrono::seconds(seconds > 0 ? seconds : 10);
}

// Runs the event loop for a time; returns the CPU time as a fraction of the wall time.
inline double runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    loop.exec();
    return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
}

// The floor: an event loop with a precise timer at the poll's tick that does nothing, run for
// two seconds; returns its CPU time as a fraction of the wall time.
inline double idleLoopShare(std::chrono::milliseconds tick)
{
    QTimer idle;
    idle.setTimerType(Qt::PreciseTimer);
    idle.setInterval(tick);
    QObject::connect(&idle, &QTimer::timeout, &idle, [] {});
    idle.start();
    const double share = runFor(std::chrono::seconds(2));
    idle.stop();
    return share;
}

} // namespace benchline
