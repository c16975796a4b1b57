// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"
#include "tools/sim/simmonitor.h"

#include <chrono>

#include <QTimer>

namespace benchline {

// The simulated device inside this process, behind the channel interface: paced, each reply
// arrives after the time its request and its own bytes take at 9600 baud (ten bits a byte), as
// on the real line; instant, it answers at once from inside write() (the poll without the line).
class SimulatedLine final : public devicelink::ByteChannel
{
public:
    enum class Timing { Paced, Instant };
    explicit SimulatedLine(Timing timing) : m_timing(timing) { }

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
        if (reply.isEmpty())
            return true;
        if (m_timing == Timing::Instant) {
            Q_EMIT bytesReceived(reply);
            return true;
        }
        const auto lineTime
            = std::chrono::microseconds((bytes.size() + reply.size()) * 10 * 1'000'000 / 9600);
        QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(lineTime), this,
                           [this, reply] {
                               if (m_open)
                                   Q_EMIT bytesReceived(reply);
                           });
        return true;
    }

private:
    Timing m_timing;
    sim::SimMonitor m_sim;
    bool m_open = false;
};

} // namespace benchline
