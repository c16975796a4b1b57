// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transferlog.h"

#include <QSaveFile>

namespace devicelink {

QByteArray transferLogLine(std::uint8_t byte)
{
    return '"' + QByteArray::number(byte, 16).toUpper() + "\"\r\n";
}

QByteArray transferLogLines(QByteArrayView frame)
{
    QByteArray out;
    out.reserve(frame.size() * 6);
    for (const char c : frame)
        out += transferLogLine(static_cast<std::uint8_t>(c));
    return out;
}

bool writeTransferLog(const QString &path, QByteArrayView frame, QString *error)
{
    QSaveFile file(path);
    // a folder that allows no temporary file beside the log still gets the log
    file.setDirectWriteFallback(true);
    const QByteArray text = transferLogLines(frame);
    // unbuffered: a buffered write that fails only when commit() flushes it would still
    // replace the old log with a short one
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size()
        || file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TransferLogFile::open(const QString &path, QString *error)
{
    close();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The transfer log has no file name");
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = describe(m_file.errorString());
        return false;
    }
    return true;
}

bool TransferLogFile::append(std::uint8_t byte, QString *error)
{
    const QByteArray line = transferLogLine(byte);
    if (!m_file.isOpen() || m_file.write(line) != line.size() || !m_file.flush()) {
        if (error)
            *error = describe(m_file.isOpen() ? m_file.errorString()
                                              : QStringLiteral("the file is not open"));
        return false;
    }
    return true;
}

void TransferLogFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

QString TransferLogFile::describe(const QString &what) const
{
    return QStringLiteral("%1: %2").arg(m_file.fileName(), what);
}

} // namespace devicelink
