// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/specialfiles.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace testsupport {

bool makeSpecialFile(const QString &path, const QString &kind)
{
    if (kind == QStringLiteral("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QStringLiteral("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QStringLiteral("folder"))
        return QDir().mkpath(path);
    return false;
}

QString specialFileProblem(const QString &kind)
{
    if (kind == QStringLiteral("fifo"))
        return QStringLiteral("a FIFO (named pipe), not a regular file");
    if (kind == QStringLiteral("device"))
        return QStringLiteral("a device, not a regular file");
    return QStringLiteral("a folder, not a regular file");
}

} // namespace testsupport
