// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorprotocol.h"
#include "debug/core/samplering.h"

#include <array>
#include <bitset>
#include <chrono>
#include <optional>
#include <vector>

#include <QString>

namespace debug {

using ChannelSet = std::bitset<kChannelCount>;

// What a channel's trend shows for a device value: the analog ins and outs in mA, registers as
// they are, the digital ins and outs as 1 or 0 (0.5 and above is on, as the fields show it).
float trendValue(int channel, float value);

// A channel's line breaks where it failed its six asks or sent a status reply, and where its
// values lie further apart than two passes that each found every channel silent.
inline constexpr std::chrono::milliseconds kTrendGap {2 * kChannelCount * 6 * 100};

// What a channel's samples give one pixel column of the plot, in trend values.
struct TrendColumn
{
    float min = 0.0f;
    float max = 0.0f;
    float first = 0.0f;
    float last = 0.0f;
    bool has = false; // false: no value fell into the column
    bool breakBefore = false; // the line does not join this column to the value before it
};

struct TrendSeries
{
    // the value in force where the window starts, when the line runs in from its left edge
    std::optional<float> entry;
    std::vector<TrendColumn> columns;
    // the lowest and highest trend value in the window, entry included; has: any at all
    float low = 0.0f;
    float high = 0.0f;
    bool has = false;
};

// The samples from t0 to t1 (milliseconds since the epoch, t1 > t0) in columns of equal time,
// for the channels chosen; one pass over the samples, however many channels.
std::array<TrendSeries, kChannelCount> trendColumns(const SampleRing &ring, qint64 t0, qint64 t1,
                                                    int columns, ChannelSet channels);

// The channel's trend value in force at time: its last value at or before it, unless the line
// breaks between the two (as above); nullopt when there is none.
std::optional<float> trendValueAt(const SampleRing &ring, int channel, qint64 time);

} // namespace debug
