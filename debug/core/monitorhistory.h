// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorcsv.h"
#include "debug/core/monitorprotocol.h"
#include "debug/core/samplering.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include <QLocale>
#include <QString>

namespace debug {

// What is known of one channel from its samples.
struct ChannelHealth
{
    std::optional<qint64> lastRead; // when its value last came, nullopt: never in this session
    // its last round of asks ended with six misses; it stays failed until it answers again
    bool failed = false;
    QString failureText; // the status text when it failed
};

// The poll's own account of itself.
struct PollStatistics
{
    std::uint64_t passes = 0; // completed passes, every channel asked in turn
    std::uint64_t replies = 0; // replies with a good checksum, status replies included
    std::uint64_t retries = 0; // asks repeated after a miss
    std::uint64_t failures = 0; // channels given up after their sixth ask
    std::uint64_t lostReplies = 0; // ticks that found bytes but no reply with a good checksum
    std::optional<qint64> passPeriod; // milliseconds the last completed pass took
};

// The session's history behind the debug window: the monitor appends one sample per tick, and
// the fields' marks, the statistics, the trend and the recorder all read from here.
class MonitorHistory
{
public:
    explicit MonitorHistory(std::size_t capacity = SampleRing::kCapacity);

    // The poll (re)starts at channel 0 at this time: a new pass begins. The samples stay.
    void startPass(qint64 time);

    // One tick's sample; statusText is the poll's status text after the tick. Returns the
    // pass that the sample completed, if it did.
    std::optional<PassRow> append(const Sample &sample, const QString &statusText);

    const SampleRing &ring() const { return m_ring; }
    const ChannelHealth &health(int channel) const { return m_health[std::size_t(channel)]; }
    const PollStatistics &statistics() const { return m_statistics; }

    // How long a value may go unread before it is stale: two full passes, a pass lasting
    // what the last one took, or all channels at one tick each when that is longer.
    std::chrono::milliseconds staleAfter(std::chrono::milliseconds tick) const;
    // How long ago the channel's value was read, when it is stale at now.
    std::optional<std::chrono::milliseconds> staleFor(int channel, qint64 now,
                                                      std::chrono::milliseconds tick) const;

private:
    SampleRing m_ring;
    std::array<ChannelHealth, kChannelCount> m_health;
    PollStatistics m_statistics;
    PassRow m_pass;
    std::optional<qint64> m_passStart;
};

// How a field is shown: grey when its value is stale or its channel failed, with a red frame
// when its channel failed; the tool tip says why. All false and empty: as it is.
struct FieldMark
{
    bool grey = false;
    bool failed = false;
    QString toolTip; // "last read N s ago", or the status text of the failure, or both
    bool operator==(const FieldMark &) const = default;
};
FieldMark fieldMark(const MonitorHistory &history, int channel, qint64 now,
                    std::chrono::milliseconds tick);

// The statistics line: "pass 1.40 s   replies 120   retries 2   failures 0   lost replies 1",
// the period in the locale's decimal mark, "pass -" until a pass has completed.
QString statisticsText(const PollStatistics &statistics, const QLocale &locale);

// The channel a txtDataField shows, 0 to 13, for a field index 0 to 19.
int channelOfField(int field);

} // namespace debug
