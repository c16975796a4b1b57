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

ProgramFolder ProgramFolder::resolve(const QString &exeDir, const QString &userDir,
                                     const QStringList &systemDirs)
{
    ProgramFolder folder;
    if (canWrite(exeDir) || userDir.isEmpty()) {
        // root on an installed tool, too: the installed data is still found
        folder.m_writeDir = exeDir;
        folder.m_readDirs = QStringList {exeDir} + systemDirs;
        return folder;
    }
    QDir().mkpath(userDir);
    folder.m_writeDir = userDir;
    folder.m_readDirs = QStringList {userDir} + systemDirs + QStringList {exeDir};
    return folder;
}

QStringList ProgramFolder::installedSystemDirs(const QString &exeDir)
{
    const QString dir = QDir::cleanPath(exeDir);
    const QString tail = QStringLiteral("/lib/qz300");
    if (!dir.endsWith(tail))
        return {};
    const QString prefix = dir.left(dir.size() - tail.size());
    // the GNU rule: the prefix /usr keeps its configuration in /etc
    const QString sysconf = prefix == QStringLiteral("/usr")
        ? QStringLiteral("/etc/qz300")
        : prefix + QStringLiteral("/etc/qz300");
    return {sysconf, prefix + QStringLiteral("/share/qz300")};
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
