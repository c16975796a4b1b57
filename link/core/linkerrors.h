// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/messages.h"
#include "link/core/bytechannel.h"

namespace devicelink {

// The serial service's error numbers, as the open-failure messages show them.
// legend: number, meaning
inline constexpr int kPortInvalidError = 8002; // no such port on this machine
inline constexpr int kPortBusyError = 8005; // already open: another window or another program
inline constexpr int kPortOpenFailedError = 8012; // any other failure to set up or open the port

// The error number of a failed open.
int portErrorNumber(ChannelError error);

// The box a failed open shows: the text for the error number, followed by the number.
common::Message openFailureMessage(ChannelError error);

// What to do about a device the user may not open: join the device's group (serial devices
// belong to dialout) and log in again; for the root and tty groups, which give far more than a
// serial port, only that the device is theirs.
QString permissionCure(const QString &group = QStringLiteral("dialout"));
// The same for a device path: the group the device belongs to (dialout where it cannot be told),
// after the path.
QString permissionCureFor(const QString &devicePath);

} // namespace devicelink
