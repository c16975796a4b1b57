// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "tests/support/toolprocess.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace qzbench {

// qz300-sim paced at 9600 baud, as a device answers, in the background for the run of one
// benchmark (the benchmark's target defines QZ300_SIM); path() is empty when it found no
// pseudo-terminal.
class PacedSimulator : public testsupport::SimProcess
{
public:
    PacedSimulator() : SimProcess(QStringLiteral(QZ300_SIM), {QStringLiteral("--pace")}) { }

    // Its CPU time so far, from /proc (user and system, in clock ticks).
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        // the fields after the command name in parentheses; utime and stime are 14 and 15
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return 0;
        return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
};

} // namespace qzbench
