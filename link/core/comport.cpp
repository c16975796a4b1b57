// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/comport.h"

#include "common/prompts.h"
#include "common/statussink.h"
#include "link/core/bytechannel.h"
#include "link/core/linkerrors.h"

#include <chrono>
#include <cmath>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace devicelink {

bool OpenComPort(ByteChannel &channel, const QString &devicePath, common::Prompts &prompts,
                 common::StatusSink &status)
{
    const ChannelError error = channel.open(PortSpec {devicePath});
    if (error == ChannelError::None)
        return true;
    status.setStatusText(channel.errorString());
    prompts.showMessage(openFailureMessage(error));
    if (error == ChannelError::NoPermission)
        status.setStatusText(permissionCureFor(devicePath));
    return false;
}

void WaitSeconds(double seconds)
{
    if (!(seconds > 0))
        return;
    const auto total = std::chrono::milliseconds(static_cast<qint64>(std::ceil(seconds * 1000)));
    const QDeadlineTimer deadline(total, Qt::PreciseTimer); // monotonic: no wrap at midnight
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!deadline.hasExpired()) {
        wake.start(std::max<qint64>(1, deadline.remainingTime()));
        loop.exec();
    }
}

} // namespace devicelink
