// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"

#include <memory>

#include <QSerialPort>

namespace devicelink {

// The serial port at 9600 baud, no parity, 8 data bits, 1 stop bit, no flow control, binary.
//
// The device path is made canonical (symbolic links resolved) before anything else, so that
// two spellings of one port are one port. Paths held open by a channel of this process are
// refused as busy; so is a port that another program holds (QSerialPort's lock file). A
// device the user may not open at all is not busy but another failure. When the device goes
// away while open, the port is closed at once (left open, QSerialPort repeats the error
// without end) and errorOccurred() tells.
class QtSerialChannel final : public ByteChannel
{
    Q_OBJECT
public:
    explicit QtSerialChannel(QObject *parent = nullptr);
    ~QtSerialChannel() override;

    ChannelError open(const PortSpec &spec) override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_errorString; }
    // Polled, what arrives stays with the system until collectReceived() (all but the first
    // byte after the opening, which the port takes); a device gone is then told at a write.
    void setPolledReception(bool polled) override;
    void collectReceived() override;

    // The canonical path while open.
    const QString &heldPath() const { return m_heldPath; }
    // True while a channel of this process holds the device (any spelling of its path).
    static bool isHeld(const QString &devicePath);

private:
    ChannelError fail(ChannelError error, const QString &path, const QString &description);
    void readWaiting();
    void portError(QSerialPort::SerialPortError error);
    // The device has gone: delivers what came, closes and tells errorOccurred() once.
    void lose(const QString &description);

    QSerialPort m_port;
    QString m_heldPath;
    QString m_errorString;
    bool m_polled = false;
    // polled: the byte the port's buffer holds has been told, and is left there
    bool m_heldTold = false;
    bool m_closing = false;
};

// How a failed open is reported, from what QSerialPort said and what access() said about the
// device beforehand (0: the user may read and write it). A held port and a device the user
// may not open both come back as PermissionError: only the first is busy.
ChannelError classifyOpenFailure(QSerialPort::SerialPortError error, int accessErrno);

// A new QtSerialChannel: the channel maker the desktop tool and qz300c inject.
std::unique_ptr<ByteChannel> makeSerialChannel();

} // namespace devicelink
