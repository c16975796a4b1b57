// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/sim/monitoradapter.h"

namespace sim {

MonitorAdapter::MonitorAdapter(Clock clock) : m_clock(std::move(clock))
{
    if (m_clock) {
        m_monitor.setStepPerRead(false);
        m_last = m_clock();
    }
}

QByteArray MonitorAdapter::handleMonitorFrame(QByteArrayView frame)
{
    if (m_clock) {
        const std::chrono::milliseconds now = m_clock();
        if (now > m_last) {
            m_monitor.advance(now - m_last);
            m_last = now;
        }
    }
    return m_monitor.feed(frame.toByteArray());
}

MonitorHandler::Later MonitorAdapter::takeLater()
{
    QByteArray rest = m_monitor.takeLater();
    if (rest.isEmpty())
        return {};
    return Later {SimMonitor::kSplitDelay, std::move(rest)};
}

bool setMonitorFault(SimMonitor::Faults &faults, QStringView name)
{
    if (name == u"bad-crc")
        faults.badChecksum = true;
    else if (name == u"stray-bytes")
        faults.strayBytes = true;
    else if (name == u"split-reply")
        faults.splitReply = true;
    else if (name == u"silent")
        faults.silent = true;
    else
        return false;
    return true;
}

QStringList monitorFaultNames()
{
    return {QStringLiteral("bad-crc"), QStringLiteral("stray-bytes")};
}

} // namespace sim
