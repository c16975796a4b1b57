// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace documents {

// How a file operation ended: the system's error code (errno, 0 when the failure has none)
// and its description.
struct FileResult
{
    bool ok = true;
    int errnoValue = 0;
    QString description;
};

// The whole content of a regular file of at most common::kMaxSourceFileBytes. Anything else (a
// folder, a FIFO, a device, a larger file) is refused without a wait, its description naming
// the file and what is wrong.
FileResult readFileBytes(const QString &path, QByteArray *bytes);

// Replaces the file's content through a temporary file beside it, so that a failed write (a
// full disk, a removed medium) leaves the old file whole. Where the folder allows no temporary
// file but the file itself may be written, the file is written in place. Nothing is written
// over what is no regular file (a FIFO, a device, also through a symbolic link).
FileResult writeFileReplacing(const QString &path, QByteArrayView bytes);

} // namespace documents
