// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/linkerrors.h"

#include "link/core/portmap.h"

#include <QFileInfo>

namespace devicelink {

int portErrorNumber(ChannelError error)
{
    switch (error) {
    case ChannelError::Busy:
        return kPortBusyError;
    case ChannelError::NotFound:
        return kPortInvalidError;
    case ChannelError::None:
    case ChannelError::NoPermission:
    case ChannelError::Other:
        break;
    }
    return kPortOpenFailedError;
}

common::Message openFailureMessage(ChannelError error)
{
    const QStringList number {QString::number(portErrorNumber(error))};
    switch (error) {
    case ChannelError::Busy:
        return common::message(common::MessageId::ComPortBusy, number);
    case ChannelError::NotFound:
        return common::message(common::MessageId::InvalidComPort, number);
    case ChannelError::None:
    case ChannelError::NoPermission:
    case ChannelError::Other:
        break;
    }
    return common::message(common::MessageId::UnableToOpenComPortNumber, number);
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
