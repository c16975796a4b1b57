// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "tools/sim/monitorhandler.h"
#include "tools/sim/simmonitor.h"

#include <chrono>
#include <functional>

#include <QString>
#include <QStringList>

namespace sim {

// The monitor model behind the device's monitor hook. Each frame goes to the model once its
// clock has been moved on to the present, so the inputs move in real time; the second part of
// a reply cut in two is handed back to go out kSplitDelay later, about a poll tick.
class MonitorAdapter final : public MonitorHandler
{
public:
    // A monotonic clock; without one the model keeps its own (100 ms on per read answered).
    using Clock = std::function<std::chrono::milliseconds()>;

    explicit MonitorAdapter(Clock clock = {});

    QByteArray handleMonitorFrame(QByteArrayView frame) override;
    Later takeLater() override;

    SimMonitor &monitor() { return m_monitor; }
    const SimMonitor &monitor() const { return m_monitor; }

private:
    SimMonitor m_monitor;
    Clock m_clock;
    std::chrono::milliseconds m_last {0};
};

// The monitor's fault switches by their names on the simulator's command line: "bad-crc",
// "stray-bytes", and "silent" and "split-reply", which the program transfer shares. False for
// a name that is none of them.
bool setMonitorFault(SimMonitor::Faults &faults, QStringView name);
QStringList monitorFaultNames(); // the names only the monitor knows

} // namespace sim
