// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"

#include "common/regularfile.h"

#include <QSaveFile>

namespace compiler {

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
    // nothing goes in place of a FIFO or a device (a link to /dev/zero) standing there
    if (const std::optional<QString> kind = common::notARegularFile(path)) {
        if (error)
            *error = QStringLiteral("%1 is %2").arg(path, *kind);
        return false;
    }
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

} // namespace compiler
