// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"

#include <functional>

#include <QList>

namespace testsupport {

// A scripted peer: records every write and answers through a callback, delivering the answer
// from the event loop (as a real port would, never inside write()).
class MemoryChannel final : public devicelink::ByteChannel
{
    Q_OBJECT
public:
    using Responder = std::function<QByteArray(const QByteArray &written)>;
    using devicelink::ByteChannel::ByteChannel;

    devicelink::ChannelError open(const devicelink::PortSpec &spec) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_errorString; }
    // Polled, what the device sends is held, as a serial port holds it, until collected.
    void setPolledReception(bool polled) override { m_polled = polled; }
    void collectReceived() override;
    bool isPolled() const { return m_polled; }

    // Delivers bytes as if the device had sent them.
    void inject(const QByteArray &bytes);
    // The device goes away as the serial channel reports it: closed, then errorOccurred.
    void fail(const QString &description);

    Responder responder;
    devicelink::ChannelError openResult = devicelink::ChannelError::None;
    QString openErrorString;
    QList<QByteArray> writes;
    QList<devicelink::PortSpec> opens;

private:
    bool m_open = false;
    bool m_polled = false;
    QByteArray m_held;
    QString m_errorString;
};

} // namespace testsupport
