// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/portlisting.h"

namespace devicelink {

// This machine's serial ports: QSerialPortInfo's enumeration, the links under
// /dev/serial/by-id/, and whether this user can open a device now (its permission bits and
// group, and QSerialPort's lock file in /run/lock with a living holder). Nothing is opened: an
// open would toggle the modem lines, and some devices restart on that.
PortEnvironment systemPortEnvironment();

// Whether this user can open the device at a canonical path, by the same rules.
PortAccess devicePortAccess(const QString &canonicalPath);

} // namespace devicelink
