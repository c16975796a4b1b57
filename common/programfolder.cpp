// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace common {

namespace {

bool canWrite(const QString &dir)
{
    return !dir.isEmpty() && ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

QString join(const QString &dir, const QString &name)
{
    return dir.isEmpty() ? name : QDir(dir).filePath(name);
}

} // namespace

ProgramFolder ProgramFolder::resolve(const QString &exeDir, const QString &userDir)
{
    ProgramFolder folder;
    if (canWrite(exeDir) || userDir.isEmpty()) {
        folder.m_writeDir = exeDir;
        folder.m_readDirs = {exeDir};
        return folder;
    }
    QDir().mkpath(userDir);
    folder.m_writeDir = userDir;
    folder.m_readDirs = {userDir, exeDir};
    return folder;
}

ProgramFolder ProgramFolder::fixed(const QString &dir)
{
    ProgramFolder folder;
    folder.m_writeDir = dir;
    folder.m_readDirs = {dir};
    return folder;
}

QString ProgramFolder::defaultUserDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/QZ300");
}

QString ProgramFolder::writePath(const QString &fileName) const
{
    return join(m_writeDir, fileName);
}

QString ProgramFolder::readPath(const QString &fileName) const
{
    for (const QString &dir : m_readDirs) {
        QString path = join(dir, fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return join(m_readDirs.isEmpty() ? m_writeDir : m_readDirs.first(), fileName);
}

} // namespace common
