// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace compiler {

// The transfer log (QZ300VB.log) shows a program frame one byte a line.

// One line of the transfer log: the byte in upper-case hex without leading zero, in quotes,
// ended by CR LF ("\"0\"\r\n", "\"A\"\r\n", "\"FF\"\r\n").
QByteArray transferLogLine(std::uint8_t byte);

// The whole log of a frame, one line per byte in index order.
QByteArray transferLogLines(QByteArrayView frame);

// Writes the log of a finished frame (DumpImage), replacing the file; on failure returns false
// and sets *error to the system's description.
bool writeTransferLog(const QString &path, QByteArrayView frame, QString *error);

} // namespace compiler
