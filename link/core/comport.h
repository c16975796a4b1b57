// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"

#include <QString>

namespace devicelink {

class ByteChannel;

// Opens the channel on the device path at 9600 baud, no parity, 8 data bits, 1 stop bit, binary,
// no flow control, with an empty receive buffer. On failure shows the box for the error number
// ("Com port is busy !, 8005" …), puts the system's description in the status bar and returns
// false; the channel is then closed. For a device the user may not open, the status bar then
// says how to gain the right (the box keeps its text).
bool OpenComPort(ByteChannel &channel, const QString &devicePath, common::Prompts &prompts,
                 common::StatusSink &status);

// Returns after the given time on the monotonic clock, processing events throughout (it sleeps
// in the event loop until a timer or an event wakes it).
void WaitSeconds(double seconds);

} // namespace devicelink
