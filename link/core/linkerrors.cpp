// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/linkerrors.h"

#include "link/core/portmap.h"

#include <QFileInfo>

namespace devicelink {

namespace {

// A failed open as the serial service tells it: its error number and the message that shows it.
struct OpenFailure
{
    int number;
    common::MessageId message;
};

OpenFailure openFailure(ChannelError error)
{
    switch (error) {
    case ChannelError::Busy:
        return {kPortBusyError, common::MessageId::ComPortBusy};
    case ChannelError::NotFound:
        return {kPortInvalidError, common::MessageId::InvalidComPort};
    case ChannelError::None:
    case ChannelError::NoPermission:
    case ChannelError::Other:
        break;
    }
    return {kPortOpenFailedError, common::MessageId::UnableToOpenComPortNumber};
}

} // namespace

int portErrorNumber(ChannelError error)
{
    return openFailure(error).number;
}

common::Message openFailureMessage(ChannelError error)
{
    const OpenFailure failure = openFailure(error);
    return common::message(failure.message, {QString::number(failure.number)});
}

QString permissionCureFor(const QString &devicePath)
{
    const QString group = QFileInfo(canonicalDevicePath(devicePath)).group();
    return devicePath + QStringLiteral(": ")
        + permissionCure(group.isEmpty() ? QStringLiteral("dialout") : group);
}

QString permissionCure(const QString &group)
{
    // joining root or tty would open far more than a serial port: that is no cure to offer
    if (group == QStringLiteral("root") || group == QStringLiteral("tty"))
        return QStringLiteral("permission denied: only the %1 group may open it, which is no "
                              "group to join for a serial port (ask the administrator)")
            .arg(group);
    return QStringLiteral(
               "permission denied: not in the %1 group \u2014 sudo usermod -aG %1 $USER, "
               "then log in again")
        .arg(group);
}

} // namespace devicelink
