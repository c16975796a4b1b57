// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"

#include <array>

#include <QString>
#include <QStringList>

namespace devicelink {

// Which device stands behind the port numbers 1 and 2. Ports.cnf in the program folder gives
// them, one device path per line in the quoted sequential notation:
//
//   "/dev/ttyUSB0"
//   "/dev/ttyS1"
//
// Without the file (or for a line it lacks, or leaves empty) the machine's first and second
// serial ports are used.
class PortMap
{
public:
    static constexpr int kPortCount = 2;
    static constexpr auto kFileName = u"Ports.cnf";

    PortMap();
    PortMap(const QString &port1, const QString &port2);

    struct LoadResult;
    // From Ports.cnf as the program folder finds it.
    static LoadResult load(const common::ProgramFolder &folder);
    // From the file's bytes; name is used in the problems reported.
    static LoadResult parse(const QByteArray &bytes, const QString &name);

    // The device path for port 1 or 2; empty for any other number (no such port).
    QString devicePath(int comPort) const;

    // "COM1" or "COM2" (in any case) as the port number; 0 for any other name.
    static int comPortNumber(const QString &name);
    // A port as a user names it: COM1 or COM2 through this map, anything else a device path as
    // it stands.
    QString resolve(const QString &nameOrPath) const;

    static QString defaultDevicePath(int comPort);

private:
    std::array<QString, kPortCount> m_paths;
};

struct PortMap::LoadResult
{
    PortMap ports;
    // Clear sentences naming the file and what is wrong; empty when all is well.
    QStringList problems;
};

// The device path with every symbolic link resolved, so that two spellings of one port are one
// port; a path that does not exist comes back made absolute and clean.
QString canonicalDevicePath(const QString &path);

} // namespace devicelink
