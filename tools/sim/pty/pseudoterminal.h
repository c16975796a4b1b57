// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QString>

namespace sim {

// A raw pseudo-terminal (no echo, no line editing, no translation of line ends) whose slave
// side stands in for the device's serial port: the simulator and the tests' fake devices sit
// on the master side. A slave descriptor of its own stays open, so the master sees no hang-up
// each time the port on the slave side closes. Check isValid() (tests QSKIP without one).
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0; }
    const QString &error() const { return m_error; }
    int masterFd() const { return m_master; }
    const QString &slavePath() const { return m_slavePath; }

    // Writes to the master side: the bytes the port on the slave side will receive.
    bool writeMaster(const QByteArray &bytes);
    // Reads what the port on the slave side has sent, waiting at most timeoutMs for the first
    // byte.
    QByteArray readMaster(int timeoutMs = 0);
    // Closes the master side: to the port on the slave side the device has gone.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
};

} // namespace sim
