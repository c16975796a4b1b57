// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/serial/systemports.h"

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace devicelink {

namespace {

// QSerialPort's lock: /run/lock/LCK..<the path below /dev, '/' as '_'>, its first line the
// holder's process id, its second the holder's name.
QString lockHolder(const QString &canonicalPath)
{
    QString name = canonicalPath;
    if (name.startsWith(QStringLiteral("/dev/")))
        name = name.mid(5);
    name.replace(u'/', u'_');
    for (const char *dir : {"/run/lock", "/var/lock"}) {
        QFile lock(QString::fromLatin1(dir) + QStringLiteral("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = lock.read(4096).split('\n');
        bool ok = false;
        const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
        // a lock left by a process that has ended holds nothing
        if (!ok || pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
            continue;
        const QString program = QString::fromLocal8Bit(lines.value(1).trimmed());
        return program.isEmpty() ? QStringLiteral("pid %1").arg(pid)
                                 : QStringLiteral("pid %1 (%2)").arg(pid).arg(program);
    }
    return {};
}

QString groupName(gid_t gid)
{
    const group *g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

} // namespace

PortAccess devicePortAccess(const QString &canonicalPath)
{
    PortAccess access;
    const QByteArray native = QFile::encodeName(canonicalPath);
    struct stat info
    {
    };
    if (canonicalPath.isEmpty() || ::stat(native.constData(), &info) != 0) {
        access.state = PortAccess::State::Missing;
        return access;
    }
    if (::access(native.constData(), R_OK | W_OK) != 0) {
        access.state = PortAccess::State::PermissionDenied;
        access.group = groupName(info.st_gid);
        return access;
    }
    access.holder = lockHolder(canonicalPath);
    if (!access.holder.isEmpty())
        access.state = PortAccess::State::Busy;
    return access;
}

PortEnvironment systemPortEnvironment()
{
    PortEnvironment environment;
    environment.enumerate = [] {
        QList<SystemPort> ports;
        const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : infos) {
            SystemPort port;
            port.devicePath = info.systemLocation();
            port.description = info.description();
            port.manufacturer = info.manufacturer();
            if (info.hasVendorIdentifier())
                port.vendorId = info.vendorIdentifier();
            if (info.hasProductIdentifier())
                port.productId = info.productIdentifier();
            port.serialNumber = info.serialNumber();
            ports.append(port);
        }
        return ports;
    };
    environment.byIdLinks = [] {
        QList<std::pair<QString, QString>> links;
        const QDir dir(QStringLiteral("/dev/serial/by-id"));
        const QFileInfoList entries = dir.entryInfoList(QDir::System | QDir::Files, QDir::Name);
        for (const QFileInfo &entry : entries)
            links.append({entry.absoluteFilePath(), canonicalDevicePath(entry.absoluteFilePath())});
        return links;
    };
    environment.canonicalPath = [](const QString &path) { return canonicalDevicePath(path); };
    environment.access = devicePortAccess;
    return environment;
}

} // namespace devicelink
