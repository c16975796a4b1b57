// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace devicelink {

// What went wrong with a channel, in the terms the tool reports.
enum class ChannelError {
    None,
    Busy, // held by another port object of this process, or locked by another process
    NotFound, // no such device
    NoPermission, // the user may not open the device (not in its group)
    Other, // any other failure to open, or a device that went away
};

// Which device to open. The line settings are fixed: 9600 baud, no parity, 8 data bits, 1 stop
// bit, binary, no flow control.
struct PortSpec
{
    QString devicePath;
};

// A byte pipe to the device: the serial port, or a scripted peer in tests.
class ByteChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ByteChannel() override = default;

    // Opens the device; a freshly opened channel has an empty receive buffer.
    virtual ChannelError open(const PortSpec &spec) = 0;
    // Closing a closed channel does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    // The system's description of the last failure, for the status bar.
    virtual QString errorString() const = 0;

    // Reception taken at the owner's rhythm: with it on, the channel may keep arriving bytes
    // to itself until collectReceived() asks for them, so that a reply coming byte by byte
    // wakes nobody. Off (the default), every arrival is told at once. A channel that
    // delivers its bytes whole anyway may ignore it.
    virtual void setPolledReception(bool polled) { Q_UNUSED(polled); }
    // Tells now, through bytesReceived, of everything that has arrived and not been told of.
    virtual void collectReceived() { }

Q_SIGNALS:
    // Everything that has come, in order; never emitted while closed.
    void bytesReceived(const QByteArray &bytes);
    // The open channel failed (the device went away, the line hung up): it has closed itself
    // already, and errorString() says what the system said.
    void errorOccurred(devicelink::ChannelError error);
};

} // namespace devicelink
