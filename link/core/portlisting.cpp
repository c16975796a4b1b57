// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portlisting.h"

#include "link/core/linkerrors.h"

#include <algorithm>

#include <QJsonArray>

namespace devicelink {

namespace {

QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

QString stateName(PortAccess::State state)
{
    switch (state) {
    case PortAccess::State::Ok:
        return QStringLiteral("ok");
    case PortAccess::State::Busy:
        return QStringLiteral("busy");
    case PortAccess::State::PermissionDenied:
        return QStringLiteral("permission denied");
    case PortAccess::State::Missing:
        break;
    }
    return QStringLiteral("missing");
}

QString comNames(const QList<int> &ports)
{
    QStringList names;
    for (int port : ports)
        names << QStringLiteral("COM%1").arg(port);
    return names.join(QStringLiteral(", "));
}

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QJsonObject accessJson(const PortAccess &access)
{
    QJsonObject o;
    o.insert(QStringLiteral("access"), stateName(access.state));
    o.insert(QStringLiteral("accessText"), accessText(access));
    return o;
}

} // namespace

QString accessText(const PortAccess &access)
{
    switch (access.state) {
    case PortAccess::State::Ok:
        return QStringLiteral("ok");
    case PortAccess::State::Busy:
        return access.holder.isEmpty() ? QStringLiteral("busy")
                                       : QStringLiteral("busy (held by %1)").arg(access.holder);
    case PortAccess::State::PermissionDenied:
        return permissionCure(access.group.isEmpty() ? QStringLiteral("dialout") : access.group);
    case PortAccess::State::Missing:
        break;
    }
    return QStringLiteral("missing: no such device");
}

PortListing listPorts(const PortEnvironment &environment, const PortMap::LoadResult &map,
                      const QString &portsFile, bool portsFileFound,
                      const QStringList &searchedDirs)
{
    PortListing listing;
    listing.portsFile = portsFile;
    listing.portsFileFound = portsFileFound;
    listing.searchedDirs = searchedDirs;
    listing.problems = map.problems;

    QList<SystemPort> system = environment.enumerate();
    std::sort(system.begin(), system.end(),
              [](const SystemPort &a, const SystemPort &b) { return a.devicePath < b.devicePath; });
    const QList<std::pair<QString, QString>> links = environment.byIdLinks();
    const auto byIdOf = [&links](const QString &device) {
        // the first in name order: one adapter may have several links (one per interface)
        QString best;
        for (const auto &[link, target] : links) {
            if (target == device && (best.isEmpty() || link < best))
                best = link;
        }
        return best;
    };

    for (const SystemPort &port : std::as_const(system)) {
        ListedPort listed;
        listed.devicePath = environment.canonicalPath(port.devicePath);
        listed.info = port;
        listed.enumerated = true;
        listed.byId = byIdOf(listed.devicePath);
        listed.access = environment.access(listed.devicePath);
        listing.ports.append(listed);
    }

    for (int com = 1; com <= PortMap::kPortCount; ++com) {
        MappedPort &mapped = listing.mapped[static_cast<std::size_t>(com - 1)];
        mapped.comPort = com;
        mapped.configured = map.ports.devicePath(com);
        mapped.devicePath = environment.canonicalPath(mapped.configured);
        mapped.access = environment.access(mapped.devicePath);
        const auto it
            = std::find_if(listing.ports.begin(), listing.ports.end(),
                           [&](const ListedPort &p) { return p.devicePath == mapped.devicePath; });
        if (it != listing.ports.end()) {
            it->comPorts.append(com);
        } else if (mapped.access.state != PortAccess::State::Missing) {
            // a device the system does not enumerate (a pseudo-terminal): listed all the same
            ListedPort listed;
            listed.devicePath = mapped.devicePath;
            listed.info.devicePath = mapped.devicePath;
            listed.byId = byIdOf(mapped.devicePath);
            listed.access = mapped.access;
            listed.comPorts.append(com);
            listing.ports.append(listed);
        }
    }
    return listing;
}

QString formatPortListing(const PortListing &listing)
{
    QString text;
    for (const MappedPort &mapped : listing.mapped) {
        text += QStringLiteral("COM%1: %2").arg(mapped.comPort).arg(mapped.configured);
        if (mapped.devicePath != mapped.configured)
            text += QStringLiteral(" -> ") + mapped.devicePath;
        text += QStringLiteral(" (%1)\n").arg(accessText(mapped.access));
    }
    text += QStringLiteral("Ports.cnf: %1\n")
                .arg(listing.portsFileFound
                         ? listing.portsFile
                         : QStringLiteral("none (%1 would be read)").arg(listing.portsFile));
    text += QStringLiteral("read from: %1\n").arg(listing.searchedDirs.join(QStringLiteral(", ")));

    if (std::none_of(listing.ports.begin(), listing.ports.end(),
                     [](const ListedPort &p) { return p.enumerated; }))
        text += QStringLiteral("\nThe system lists no serial ports.\n");
    for (const ListedPort &port : listing.ports) {
        text += u'\n' + port.devicePath;
        if (!port.comPorts.isEmpty())
            text += QStringLiteral("  ") + comNames(port.comPorts);
        if (!port.enumerated)
            text += QStringLiteral("  (not listed by the system: a pseudo-terminal or a link)");
        text += u'\n';
        const auto row = [&text](const char *label, const QString &value) {
            if (!value.isEmpty())
                text += QStringLiteral("  %1 %2\n").arg(QString::fromLatin1(label), -14).arg(value);
        };
        row("by-id:", port.byId);
        row("description:", port.info.description);
        row("manufacturer:", port.info.manufacturer);
        if (port.info.vendorId && port.info.productId)
            row("USB id:",
                QStringLiteral("%1:%2").arg(hex4(*port.info.vendorId), hex4(*port.info.productId)));
        row("serial number:", port.info.serialNumber);
        row("access:", accessText(port.access));
    }
    return text;
}

QJsonObject portListingJson(const PortListing &listing)
{
    QJsonArray ports;
    for (const ListedPort &port : listing.ports) {
        QJsonObject o = accessJson(port.access);
        o.insert(QStringLiteral("device"), port.devicePath);
        o.insert(QStringLiteral("byId"), textOrNull(port.byId));
        o.insert(QStringLiteral("description"), textOrNull(port.info.description));
        o.insert(QStringLiteral("manufacturer"), textOrNull(port.info.manufacturer));
        o.insert(QStringLiteral("vendorId"),
                 port.info.vendorId ? QJsonValue(hex4(*port.info.vendorId)) : QJsonValue());
        o.insert(QStringLiteral("productId"),
                 port.info.productId ? QJsonValue(hex4(*port.info.productId)) : QJsonValue());
        o.insert(QStringLiteral("serialNumber"), textOrNull(port.info.serialNumber));
        o.insert(QStringLiteral("enumerated"), port.enumerated);
        QJsonArray coms;
        for (int com : port.comPorts)
            coms.append(QStringLiteral("COM%1").arg(com));
        o.insert(QStringLiteral("com"), coms);
        ports.append(o);
    }
    QJsonObject mapping;
    for (const MappedPort &mapped : listing.mapped) {
        QJsonObject o = accessJson(mapped.access);
        o.insert(QStringLiteral("configured"), mapped.configured);
        o.insert(QStringLiteral("device"), mapped.devicePath);
        mapping.insert(QStringLiteral("COM%1").arg(mapped.comPort), o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("ports"), ports);
    root.insert(QStringLiteral("mapping"), mapping);
    root.insert(QStringLiteral("portsFile"), listing.portsFile);
    root.insert(QStringLiteral("portsFileFound"), listing.portsFileFound);
    root.insert(QStringLiteral("readFrom"), QJsonArray::fromStringList(listing.searchedDirs));
    root.insert(QStringLiteral("problems"), QJsonArray::fromStringList(listing.problems));
    return root;
}

} // namespace devicelink
