// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/memorychannel.h"

#include <utility>

#include <QPointer>
#include <QTimer>

namespace testsupport {

devicelink::ChannelError MemoryChannel::open(const devicelink::PortSpec &spec)
{
    opens.append(spec);
    if (openResult != devicelink::ChannelError::None) {
        m_errorString = openErrorString;
        return openResult;
    }
    m_open = true;
    m_held.clear();
    return devicelink::ChannelError::None;
}

bool MemoryChannel::write(const QByteArray &bytes)
{
    if (!m_open) {
        m_errorString = QStringLiteral("The port is not open");
        return false;
    }
    writes.append(bytes);
    if (responder) {
        const QByteArray reply = responder(bytes);
        if (!reply.isEmpty())
            inject(reply);
    }
    return true;
}

void MemoryChannel::fail(const QString &description)
{
    m_errorString = description;
    m_open = false;
    m_held.clear();
    Q_EMIT errorOccurred(devicelink::ChannelError::Other);
}

void MemoryChannel::inject(const QByteArray &bytes)
{
    QTimer::singleShot(0, this, [this, bytes] {
        if (!m_open)
            return;
        if (m_polled)
            m_held += bytes;
        else
            Q_EMIT bytesReceived(bytes);
    });
}

void MemoryChannel::collectReceived()
{
    if (m_open && !m_held.isEmpty())
        Q_EMIT bytesReceived(std::exchange(m_held, {}));
}

} // namespace testsupport
