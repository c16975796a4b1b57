// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transferlog.h"

#include "compiler/core/imagedump.h"

namespace devicelink {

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
    const QByteArray line = compiler::transferLogLine(byte);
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
