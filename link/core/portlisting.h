// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/portmap.h"

#include <array>
#include <functional>
#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace devicelink {

// A serial port as the system enumerates it (QSerialPortInfo), before anything is asked of it.
struct SystemPort
{
    QString devicePath; // /dev/ttyUSB0
    QString description;
    QString manufacturer;
    std::optional<quint16> vendorId; // USB only
    std::optional<quint16> productId;
    QString serialNumber;
};

// Whether this user can open a device now.
struct PortAccess
{
    enum class State { Ok, Busy, PermissionDenied, Missing };
    State state = State::Ok;
    QString group; // PermissionDenied: the device's group, whose members may open it
    QString holder; // Busy: who holds it ("pid 4242 (QZ300)"), when known
};

// What the machine shows, so that the listing can be made from a fake one in tests.
struct PortEnvironment
{
    std::function<QList<SystemPort>()> enumerate;
    // the links under /dev/serial/by-id/, each with the device it leads to (canonical)
    std::function<QList<std::pair<QString, QString>>()> byIdLinks;
    std::function<QString(const QString &)> canonicalPath;
    std::function<PortAccess(const QString &canonicalPath)> access;
};

// One port of the listing: an enumerated port, or a device that Ports.cnf names and the system
// does not enumerate (a pseudo-terminal, a missing adapter).
struct ListedPort
{
    QString devicePath; // canonical
    QString byId; // the stable name under /dev/serial/by-id/, or empty
    SystemPort info;
    bool enumerated = false;
    PortAccess access;
    QList<int> comPorts; // which of COM1 and COM2 lead here
};

struct MappedPort
{
    int comPort = 0;
    QString configured; // the path as Ports.cnf (or the default) gives it
    QString devicePath; // canonical
    PortAccess access;
};

struct PortListing
{
    QList<ListedPort> ports; // enumerated ones sorted by path, then the other mapped ones
    std::array<MappedPort, PortMap::kPortCount> mapped;
    QString portsFile; // the Ports.cnf read, or the one that would be read
    bool portsFileFound = false;
    QStringList searchedDirs; // where Ports.cnf and Instrlist.txt are looked for, in order
    QStringList problems; // Ports.cnf's
};

PortListing listPorts(const PortEnvironment &environment, const PortMap::LoadResult &map,
                      const QString &portsFile, bool portsFileFound,
                      const QStringList &searchedDirs);

// "ok", "busy", "permission denied: not in the dialout group — sudo usermod …", "missing: no
// such device".
QString accessText(const PortAccess &access);

// The listing as `qz300c ports` prints it, and as one JSON object.
QString formatPortListing(const PortListing &listing);
QJsonObject portListingJson(const PortListing &listing);

} // namespace devicelink
