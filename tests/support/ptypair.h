// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// A pseudo-terminal for tests: the master side for the fake device, the slave path for the
// port under test. The pair keeps a slave descriptor of its own open, so the master never sees
// a hang-up when the port under test closes; the line is raw (no echo, no line editing).
// Check isValid() and QSKIP when no pseudo-terminal can be had.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    const QString &error() const { return m_error; }
    int masterFd() const { return m_master; }
    const QString &slavePath() const { return m_slavePath; }

    // Writes to the master side: the bytes the port under test will receive.
    bool writeMaster(const QByteArray &bytes);
    // Reads what the port under test has sent, waiting at most timeoutMs for the first byte.
    QByteArray readMaster(int timeoutMs = 0);
    // Closes the master side: to the port under test the device has gone.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
};

} // namespace testsupport
