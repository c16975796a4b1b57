// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

// What the debug benchmarks share: the process's CPU time and resident memory, a run of the
// event loop for a time, the run's length from QZ_BENCH_SECONDS, and qz300-sim in the background.

#include <chrono>
#include <ctime>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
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

// qz300-sim, paced at 9600 baud, for the run of one benchmark.
class Simulator
{
public:
    explicit Simulator(const QString &program)
    {
        m_process.start(program, {QStringLiteral("--quiet"), QStringLiteral("--pace")});
        if (m_process.waitForReadyRead(5000))
            m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~Simulator()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }
    const QString &path() const { return m_path; }
    // Its CPU time so far, from /proc (user and system, in clock ticks).
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        // the fields after the command name in parentheses; utime and stime are 14 and 15
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return 0;
        return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }

private:
    QProcess m_process;
    QString m_path;
};

} // namespace benchline
