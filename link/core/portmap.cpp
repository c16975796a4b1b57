// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portmap.h"

#include "common/programfolder.h"
#include "common/regularfile.h"
#include "common/seqfile.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devicelink {

PortMap::PortMap() : PortMap(defaultDevicePath(1), defaultDevicePath(2)) { }

PortMap::PortMap(const QString &port1, const QString &port2) : m_paths {port1, port2} { }

QString PortMap::defaultDevicePath(int comPort)
{
    if (comPort < 1 || comPort > kPortCount)
        return {};
    return QStringLiteral("/dev/ttyS%1").arg(comPort - 1);
}

QString PortMap::devicePath(int comPort) const
{
    if (comPort < 1 || comPort > kPortCount)
        return {};
    return m_paths[comPort - 1];
}

int PortMap::comPortNumber(const QString &name)
{
    for (int port = 1; port <= kPortCount; ++port) {
        if (name.compare(QStringLiteral("COM%1").arg(port), Qt::CaseInsensitive) == 0)
            return port;
    }
    return 0;
}

QString PortMap::resolve(const QString &nameOrPath) const
{
    const int port = comPortNumber(nameOrPath);
    return port ? devicePath(port) : nameOrPath;
}

PortMap::LoadResult PortMap::parse(const QByteArray &bytes, const QString &name)
{
    LoadResult result;
    const QString text = common::decodeText(bytes).text;
    common::SeqReader reader(text);
    for (int port = 1; port <= kPortCount && !reader.atEnd(); ++port) {
        const int line = reader.line();
        const common::SeqField field = reader.next();
        const QString path = field.text.trimmed();
        if (field.kind == common::SeqField::Kind::Empty || path.isEmpty())
            continue; // the default stays
        if (field.kind != common::SeqField::Kind::Text) {
            result.problems.append(QStringLiteral("%1, line %2: \"%3\" is not a device path; "
                                                  "port %4 stays on %5.")
                                       .arg(name)
                                       .arg(line)
                                       .arg(common::seqFieldForMessage(field.text),
                                            QString::number(port), defaultDevicePath(port)));
            continue;
        }
        result.ports.m_paths[port - 1] = path;
    }
    if (!reader.atEnd())
        result.problems.append(
            QStringLiteral("%1: only the first two lines are read (ports 1 and 2).").arg(name));
    return result;
}

PortMap::LoadResult PortMap::load(const common::ProgramFolder &folder)
{
    const QString path = folder.readPath(QString::fromUtf16(kFileName));
    // two short lines; the beginning of a larger file is enough to read them
    constexpr qint64 kMaxBytes = qint64 {64} * 1024;
    const common::RegularFileRead read = common::readRegularFile(path, kMaxBytes);
    if (!read.ok && !read.exists)
        return {};
    if (!read.ok) {
        LoadResult result;
        result.problems.append(
            QStringLiteral("%1 cannot be read (%2); the ports stay on %3 and %4.")
                .arg(path, read.problem, defaultDevicePath(1), defaultDevicePath(2)));
        return result;
    }
    return parse(read.bytes, path);
}

QString canonicalDevicePath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace devicelink
