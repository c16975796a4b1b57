// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdint>

#include <QFile>
#include <QString>

namespace devicelink {

// The log that a Put writes while it sends: created (replacing the old one) before the first
// byte goes out, one line appended and written through to the file right after each byte is
// sent (in the lines of compiler::transferLogLine), so that after a failed Put the file shows
// exactly the bytes that went out.
class TransferLogFile
{
public:
    TransferLogFile() = default;
    TransferLogFile(const TransferLogFile &) = delete;
    TransferLogFile &operator=(const TransferLogFile &) = delete;
    ~TransferLogFile() { close(); }

    // On failure returns false and sets *error to a description naming the file.
    bool open(const QString &path, QString *error);
    bool append(std::uint8_t byte, QString *error);
    // Closing a closed log does nothing.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

private:
    QString describe(const QString &what) const;
    QFile m_file;
};

} // namespace devicelink
