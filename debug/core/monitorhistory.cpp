// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorhistory.h"

#include <algorithm>

#include <QStringList>

namespace debug {

MonitorHistory::MonitorHistory(std::size_t capacity) : m_ring(capacity) { }

void MonitorHistory::startPass(qint64 time)
{
    m_pass = PassRow {};
    m_passStart = time;
}

std::optional<PassRow> MonitorHistory::append(const Sample &sample, const QString &statusText)
{
    m_ring.append(sample);
    const int channel = sample.channel;
    if (channel < 0 || channel >= kChannelCount)
        return std::nullopt;
    ChannelHealth &health = m_health[std::size_t(channel)];
    bool done = false;
    switch (sample.kind) {
    case SampleKind::Value:
        m_pass.values[std::size_t(channel)] = sample.value;
        health.lastRead = sample.time;
        [[fallthrough]];
    case SampleKind::StatusReply:
        ++m_statistics.replies;
        health.failed = false;
        health.failureText.clear();
        done = true;
        break;
    case SampleKind::Garbled:
        ++m_statistics.lostReplies;
        [[fallthrough]];
    case SampleKind::Silent:
        if (sample.gaveUp) {
            ++m_statistics.failures;
            health.failed = true;
            health.failureText = statusText;
            done = true;
        } else {
            ++m_statistics.retries;
        }
        break;
    }
    if (!done || channel != kChannelCount - 1)
        return std::nullopt;

    PassRow row = std::exchange(m_pass, PassRow {});
    row.time = QDateTime::fromMSecsSinceEpoch(sample.time);
    ++m_statistics.passes;
    if (m_passStart)
        m_statistics.passPeriod = sample.time - *m_passStart;
    m_passStart = sample.time;
    return row;
}

std::chrono::milliseconds MonitorHistory::staleAfter(std::chrono::milliseconds tick) const
{
    const std::chrono::milliseconds nominal = tick * kChannelCount;
    const std::chrono::milliseconds achieved(m_statistics.passPeriod.value_or(0));
    return 2 * std::max(nominal, achieved);
}

std::optional<std::chrono::milliseconds>
MonitorHistory::staleFor(int channel, qint64 now, std::chrono::milliseconds tick) const
{
    const ChannelHealth &h = health(channel);
    if (!h.lastRead)
        return std::nullopt;
    const std::chrono::milliseconds age(now - *h.lastRead);
    if (age <= staleAfter(tick))
        return std::nullopt;
    return age;
}

FieldMark fieldMark(const MonitorHistory &history, int channel, qint64 now,
                    std::chrono::milliseconds tick)
{
    FieldMark mark;
    const ChannelHealth &health = history.health(channel);
    QStringList tip;
    if (health.failed) {
        mark.failed = true;
        mark.grey = true;
        tip.append(health.failureText);
    }
    if (const auto age = history.staleFor(channel, now, tick)) {
        mark.grey = true;
        tip.append(QStringLiteral("last read %1 s ago").arg(age->count() / 1000));
    } else if (health.failed && health.lastRead) {
        tip.append(QStringLiteral("last read %1 s ago").arg((now - *health.lastRead) / 1000));
    }
    mark.toolTip = tip.join(u'\n');
    return mark;
}

QString statisticsText(const PollStatistics &statistics, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString period = statistics.passPeriod
        ? plain.toString(double(*statistics.passPeriod) / 1000.0, 'f', 2) + QStringLiteral(" s")
        : QStringLiteral("-");
    return QStringLiteral("pass %1   replies %2   retries %3   failures %4   lost replies %5")
        .arg(period)
        .arg(statistics.replies)
        .arg(statistics.retries)
        .arg(statistics.failures)
        .arg(statistics.lostReplies);
}

int channelOfField(int field)
{
    // fields 0 to 11 show channels 0 to 11, 12 to 17 the analog values of channels 0 to 5,
    // 18 and 19 the digital outputs, channels 12 and 13
    if (field < 12)
        return field;
    if (field < 18)
        return field - 12;
    return field - 6;
}

} // namespace debug
