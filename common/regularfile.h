// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace common {

// The most a source program's file may hold: 32767 lines of plain text with room to spare, or
// the 100,000 lines rich text is read to as a word processor writes them (a few hundred bytes
// of formatting per line).
inline constexpr qint64 kMaxSourceFileBytes = qint64 {64} * 1024 * 1024;

// What reading a file came to.
struct RegularFileRead
{
    bool ok = false;
    QByteArray bytes; // at most the bound asked for
    bool cutShort = false; // the file holds more than the bound: bytes is its beginning
    int errnoValue = 0; // the system's error; 0 when the file was refused for its kind
    // What is wrong, as the system says it ("No such file or directory", "Is a directory"), or
    // the kind of a file that is no regular file ("a FIFO (named pipe), not a regular file")
    QString problem;
    bool exists = true; // false: there is no file at the path
};

// Reads a regular file, at most maxBytes of it. Anything else (a folder, a FIFO, a device such
// as /dev/zero, a socket) is refused before a byte is read and without waiting: the file is
// opened without blocking and its kind checked on the open file itself, so that nothing put in
// its place meanwhile can stop the caller.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes);

// What stands at a path that a file is to be written to, when it is no regular file (following
// symbolic links, as a save does): "a FIFO (named pipe), not a regular file"; nothing when the
// path holds a regular file or nothing at all. A save that went ahead would put a regular file
// in place of the FIFO or the device (as root even of /dev/zero).
std::optional<QString> notARegularFile(const QString &path);

// "64 MiB", "64 KiB", "100 bytes": a bound as the messages name it.
QString byteCountText(qint64 bytes);

} // namespace common
