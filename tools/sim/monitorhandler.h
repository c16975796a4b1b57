// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <chrono>

#include <QByteArray>
#include <QByteArrayView>

namespace sim {

// The monitor side of the simulated device: it answers the read and write requests for the
// channels that the debug window sends while the program runs.
//
// SimDevice cuts what it receives into frames by their length byte (DLE STX, N, 0xFF, code,
// N data bytes, sum high and low, DLE ETX: N + 9 bytes) and keeps the program frames and the
// program read request (selector 0x00 and 0x09) for itself. Every other complete frame comes
// here, exactly as it was received, checksum unchecked; the bytes returned are sent back at
// once (nothing: no answer). Stray bytes between frames never reach the handler.
class MonitorHandler
{
public:
    // Bytes the device sends some time after its answer, such as the second part of a reply
    // cut in two.
    struct Later
    {
        std::chrono::milliseconds delay {0}; // after the frame that made the device answer
        QByteArray bytes;
    };

    virtual ~MonitorHandler() = default;
    virtual QByteArray handleMonitorFrame(QByteArrayView frame) = 0;
    // Asked right after each handleMonitorFrame(); nothing to send later by default.
    virtual Later takeLater() { return {}; }
};

} // namespace sim
