// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

namespace {

// <build>/tests/golden/<the folder's path under the source root>/<name>.actual
QString actualPathFor(const QString &dir, const QString &name)
{
    QString relative
        = QDir(QStringLiteral(QZ_SOURCE_DIR)).relativeFilePath(QDir(dir).absolutePath());
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
        relative = QStringLiteral("outside-sources");
    return QDir(QStringLiteral(QZ_GOLDEN_ACTUAL_DIR))
        .filePath(relative + u'/' + name + QStringLiteral(".actual"));
}

} // namespace

QString compareGolden(const QString &dir, const QString &name, const QByteArray &actual)
{
    const QString expectedPath = QDir(dir).filePath(name + QStringLiteral(".expected"));
    const QString actualPath = actualPathFor(dir, name);
    if (qEnvironmentVariableIsSet("QZ_UPDATE_GOLDEN")) {
        QFile out(expectedPath);
        if (!out.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + expectedPath;
        out.write(actual);
        return {};
    }
    QFile in(expectedPath);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + expectedPath
            + QStringLiteral(" (set QZ_UPDATE_GOLDEN=1 to create it)");
    if (in.readAll() == actual) {
        QFile::remove(actualPath);
        return {};
    }
    QDir().mkpath(QFileInfo(actualPath).absolutePath());
    QFile out(actualPath);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    out.close();
    QProcess diff;
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), expectedPath, actualPath});
    diff.waitForFinished(10000);
    return QStringLiteral("golden mismatch for ") + name + u'\n'
        + QString::fromUtf8(diff.readAllStandardOutput());
}

} // namespace testsupport
