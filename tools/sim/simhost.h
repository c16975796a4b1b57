// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <deque>

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace sim {

class SimDevice;

// Puts a SimDevice behind the master side of a pseudo-terminal: what the port on the slave side
// sends is fed to the device, and the device's answers are written back after their delays.
//
// Paced, the host plays a 9600-baud line (10 bits a byte, about 1.04 ms) in both directions: a
// byte reaches the device only when it would have crossed the line, and each byte of an answer
// reaches the port only when the line has carried it, one after the other. A pseudo-terminal
// itself carries bytes at once.
class SimHost final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kByteNs = 10 * 1'000'000'000LL / 9600;

    // masterFd is not owned and must stay open while the host runs.
    SimHost(int masterFd, SimDevice &device, QObject *parent = nullptr);
    ~SimHost() override;

    void setPaced(bool paced) { m_paced = paced; }
    bool isPaced() const { return m_paced; }
    // Stops reading and writing; what is still to be sent is dropped.
    void stop();

    qint64 bytesReceived() const { return m_bytesIn; }
    qint64 bytesSent() const { return m_bytesOut; }

private:
    struct Due
    {
        qint64 atNs;
        char byte;
    };

    void readMaster();
    void writeDue();
    void tick();
    void deliver(char byte, qint64 atNs);
    void rearm();
    void flushUnwritten();

    int m_fd;
    SimDevice &m_device;
    bool m_paced = false;
    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::deque<Due> m_incoming; // paced: on the line towards the device
    std::deque<Due> m_outgoing; // on the line towards the port, in time order
    QByteArray m_unwritten; // due, but the master would not take them yet
    qint64 m_inLineFreeNs = 0;
    qint64 m_outLineFreeNs = 0;
    qint64 m_bytesIn = 0;
    qint64 m_bytesOut = 0;
};

} // namespace sim
