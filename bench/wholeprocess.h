// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <algorithm>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qzbench {

// One run of a program from its start to its exit, as a script waits for it, its output thrown
// away: the seconds it took and how it ended (seconds < 0: it did not start, or crashed).
struct ProcessRun
{
    double seconds = -1;
    int exitCode = -1;
};

inline ProcessRun runProcess(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {double(clock.nsecsElapsed()) * 1e-9, process.exitCode()};
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace qzbench
