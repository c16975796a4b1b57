// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/trenddata.h"

#include <algorithm>

namespace debug {

namespace {

// A channel is asked at least once in a pass of at most six ticks a channel, so its last sample
// before any point lies within a few passes' samples of it.
constexpr std::size_t kScanBack = std::size_t(4) * kChannelCount * 6;

bool breaksLine(const Sample &s)
{
    return s.kind == SampleKind::StatusReply || s.gaveUp;
}

// The channel's last value before index, unless its line broke since; scanning back a few passes.
std::optional<Sample> lastValueBefore(const SampleRing &ring, std::size_t index, int channel)
{
    const std::size_t stop = index > kScanBack ? index - kScanBack : 0;
    for (std::size_t i = index; i > stop; --i) {
        const Sample &s = ring.at(i - 1);
        if (s.channel != channel)
            continue;
        if (s.kind == SampleKind::Value)
            return s;
        if (breaksLine(s))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

float trendValue(int channel, float value)
{
    switch (channelKind(channel)) {
    case ChannelKind::AnalogIn:
    case ChannelKind::AnalogOut:
        return value * 20.0f;
    case ChannelKind::Register:
        return value;
    case ChannelKind::DigitalIn:
    case ChannelKind::DigitalOut:
        return value >= 0.5f ? 1.0f : 0.0f;
    }
    return value;
}

std::array<TrendSeries, kChannelCount> trendColumns(const SampleRing &ring, qint64 t0, qint64 t1,
                                                    int columns, ChannelSet channels)
{
    std::array<TrendSeries, kChannelCount> series;
    if (columns <= 0 || t1 <= t0)
        return series;
    const std::size_t begin = ring.lowerBound(t0);
    const std::size_t end = ring.lowerBound(t1 + 1);
    const qint64 gap = kTrendGap.count();

    std::array<std::optional<qint64>, kChannelCount> lastTime {}; // of the value before, unbroken
    std::array<bool, kChannelCount> pendingBreak {};
    for (int c = 0; c < kChannelCount; ++c) {
        if (!channels.test(std::size_t(c)))
            continue;
        TrendSeries &out = series[std::size_t(c)];
        out.columns.assign(std::size_t(columns), TrendColumn {});
        if (const std::optional<Sample> before = lastValueBefore(ring, begin, c);
            before && t0 - before->time <= gap) {
            out.entry = trendValue(c, before->value);
            out.low = out.high = *out.entry;
            out.has = true;
            lastTime[std::size_t(c)] = before->time;
        }
    }

    const double perColumn = double(columns) / double(t1 - t0);
    for (std::size_t i = begin; i < end; ++i) {
        const Sample &s = ring.at(i);
        const std::size_t c = s.channel;
        if (c >= std::size_t(kChannelCount) || !channels.test(c))
            continue;
        if (s.kind != SampleKind::Value) {
            if (breaksLine(s)) {
                pendingBreak[c] = true;
                lastTime[c].reset();
            }
            continue;
        }
        const float v = trendValue(int(c), s.value);
        if (!lastTime[c] || s.time - *lastTime[c] > gap)
            pendingBreak[c] = true;
        lastTime[c] = s.time;

        TrendSeries &out = series[c];
        const auto column
            = std::size_t(std::clamp(int(double(s.time - t0) * perColumn), 0, columns - 1));
        TrendColumn &col = out.columns[column];
        if (!col.has) {
            col = TrendColumn {v, v, v, v, true, pendingBreak[c]};
        } else {
            col.min = std::min(col.min, v);
            col.max = std::max(col.max, v);
            col.last = v;
        }
        pendingBreak[c] = false;
        if (!out.has) {
            out.low = out.high = v;
            out.has = true;
        } else {
            out.low = std::min(out.low, v);
            out.high = std::max(out.high, v);
        }
    }
    return series;
}

std::optional<float> trendValueAt(const SampleRing &ring, int channel, qint64 time)
{
    const std::optional<Sample> before = lastValueBefore(ring, ring.lowerBound(time + 1), channel);
    if (!before || time - before->time > kTrendGap.count())
        return std::nullopt;
    return trendValue(channel, before->value);
}

} // namespace debug
