// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"

#include <functional>
#include <memory>

namespace devicelink {

// A channel that hands everything it carries to a listener as well: what is written (as the
// inner channel took it), what is received, the opens and closes. Traces and machine-readable
// results listen here, so the exchange itself runs exactly as without them.
class TapChannel final : public ByteChannel
{
    Q_OBJECT
public:
    enum class Event { Opened, Sent, Received, Closed, Failed };
    using Listener = std::function<void(Event event, const QByteArray &bytes)>;

    TapChannel(std::unique_ptr<ByteChannel> inner, Listener listener, QObject *parent = nullptr);
    ~TapChannel() override;

    ChannelError open(const PortSpec &where) override;
    void close() override;
    bool isOpen() const override { return m_inner->isOpen(); }
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_inner->errorString(); }
    void setPolledReception(bool polled) override { m_inner->setPolledReception(polled); }
    void collectReceived() override { m_inner->collectReceived(); }

private:
    std::unique_ptr<ByteChannel> m_inner;
    Listener m_listener;
};

} // namespace devicelink
