// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// Start-up from process start to the main window shown, the splash's 2-second wait taken
// out, against a bare main window with a child-window area started the same way, and against
// that window furnished with a menu bar, a toolbar, a status bar and one child. All run in
// turn in one benchmark so that a busy machine slows them alike; the figures to read are the
// counters "ratio" (against the bare window; target at most 1.6) and "ratio_furnished".
#include "bench/benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QProcessEnvironment environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Milliseconds from starting the program until it has shown its window and ended.
double timeRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0
        || !process.readAllStandardOutput().contains("shown"))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                    dir.filePath(QStringLiteral("Instrlist.txt")));
    }
    QStringList arguments() const
    {
        return {QStringLiteral("--no-splash-wait"), QStringLiteral("--quit-when-shown"),
                QStringLiteral("--program-dir"),    dir.path(),
                QStringLiteral("--settings"),       dir.filePath(QStringLiteral("QZ300.conf"))};
    }
};

void BM_StartupRatio(benchmark::State &state)
{
    Folder folder;
    double qz = 0;
    double bare = 0;
    double furnished = 0;
    for (auto _ : state) {
        const double b = timeRun(QStringLiteral(BARE_EXE), {});
        const double q = timeRun(QStringLiteral(QZ300_EXE), folder.arguments());
        const double f = timeRun(QStringLiteral(BARE_EXE), {QStringLiteral("--furnished")});
        if (b < 0 || q < 0 || f < 0) {
            state.SkipWithError("a program did not start and show its window");
            return;
        }
        bare += b;
        qz += q;
        furnished += f;
        state.SetIterationTime((b + q) / 1000);
    }
    qzbench::reportAgainstFloor(state, {"qz300", qz / 1e3}, {"bare", bare / 1e3});
    state.counters["furnished_ms"] = furnished / double(state.iterations());
    state.counters["ratio_furnished"] = qz / furnished;
}
BENCHMARK(BM_StartupRatio)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

QZBENCH_MAIN(QCoreApplication, qzbench::Screen::Offscreen)
