// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/tapchannel.h"

namespace devicelink {

TapChannel::TapChannel(std::unique_ptr<ByteChannel> inner, Listener listener, QObject *parent)
    : ByteChannel(parent), m_inner(std::move(inner)), m_listener(std::move(listener))
{
    connect(m_inner.get(), &ByteChannel::bytesReceived, this, [this](const QByteArray &bytes) {
        m_listener(Event::Received, bytes);
        Q_EMIT bytesReceived(bytes);
    });
    connect(m_inner.get(), &ByteChannel::errorOccurred, this, [this](ChannelError error) {
        m_listener(Event::Failed, m_inner->errorString().toUtf8());
        Q_EMIT errorOccurred(error);
    });
}

TapChannel::~TapChannel()
{
    close();
}

ChannelError TapChannel::open(const PortSpec &where)
{
    const ChannelError error = m_inner->open(where);
    if (error == ChannelError::None)
        m_listener(Event::Opened, where.devicePath.toUtf8());
    else
        m_listener(Event::Failed, m_inner->errorString().toUtf8());
    return error;
}

void TapChannel::close()
{
    if (!m_inner->isOpen())
        return;
    m_inner->close();
    m_listener(Event::Closed, {});
}

bool TapChannel::write(const QByteArray &bytes)
{
    if (!m_inner->write(bytes)) {
        m_listener(Event::Failed, m_inner->errorString().toUtf8());
        return false;
    }
    m_listener(Event::Sent, bytes);
    return true;
}

} // namespace devicelink
