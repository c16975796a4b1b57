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
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace devicelink
