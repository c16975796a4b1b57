// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorprotocol.h"

#include <array>
#include <optional>

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace debug {

// One completed pass of the poll: every channel asked in turn, from channel 0 to channel 13.
struct PassRow
{
    QDateTime time; // when the pass's last channel was done
    // the device's value per channel (for the analog channels the fraction of 20 mA); nullopt
    // for a channel that gave none in this pass: it failed its six asks or sent a status reply
    std::array<std::optional<float>, kChannelCount> values;
};

// The monitor's CSV: a header row, then one row per completed pass. Columns: "time" in
// ISO 8601 with milliseconds and the UTC offset, then each channel by name in channel order,
// the analog ins and outs twice, in mA and as the device's value ("analog in 1 (mA)",
// "analog in 1 (value)"), registers as values, digital ins and outs as 1 or 0. Numbers are
// the shortest text that reads back to the same single, with a point whatever the locale;
// a channel without a value is an empty field. Each line ends with "\n".
QString monitorCsvHeader(const ChannelTable &table);
QString monitorCsvRow(const PassRow &row);

// The number of columns of both, the time included.
int monitorCsvColumnCount();

} // namespace debug

Q_DECLARE_METATYPE(debug::PassRow)
