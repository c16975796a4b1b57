// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/memorychannel.h"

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
    Q_EMIT errorOccurred(devicelink::ChannelError::Other);
}

void MemoryChannel::inject(const QByteArray &bytes)
{
    QTimer::singleShot(0, this, [this, bytes] {
        if (m_open)
            Q_EMIT bytesReceived(bytes);
    });
}

} // namespace testsupport
