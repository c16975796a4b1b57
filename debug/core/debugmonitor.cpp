// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/debugmonitor.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace debug {

DebugMonitor::DebugMonitor(std::unique_ptr<devicelink::ByteChannel> channel, const QLocale &locale,
                           QObject *parent)
    : QObject(parent), m_channel(std::move(channel)), m_table(InitChannels()),
      m_receiver(m_table, locale), m_scheduler(m_table)
{
    Q_ASSERT(m_channel);
    m_TimerRX.setObjectName(QStringLiteral("TimerRX"));
    m_TimerRX.setTimerType(Qt::PreciseTimer); // a coarse timer drifts by a third of a tick in 30
    m_TimerRX.setInterval(kTickInterval);
    connect(&m_TimerRX, &QTimer::timeout, this, &DebugMonitor::TimerRX_Timer);
    connect(m_channel.get(), &devicelink::ByteChannel::bytesReceived, this, &DebugMonitor::onBytes);
    connect(m_channel.get(), &devicelink::ByteChannel::errorOccurred, this,
            [this] { onPortFailure(); });
    m_RxData.reserve(kMaxReplyBytes + 1);
    // replies are read at the tick, never as they come: a reply arriving byte by byte need
    // wake nothing before it
    m_channel->setPolledReception(true);
    QElapsedTimer monotonic;
    monotonic.start();
    m_clock = [epoch = QDateTime::currentMSecsSinceEpoch(), monotonic] {
        return epoch + monotonic.elapsed();
    };
}

DebugMonitor::~DebugMonitor()
{
    stop();
}

devicelink::ChannelError DebugMonitor::start(const devicelink::PortSpec &spec)
{
    if (m_started)
        return devicelink::ChannelError::None;
    const devicelink::ChannelError error = m_channel->open(spec);
    if (error != devicelink::ChannelError::None)
        return error;
    start();
    return error;
}

void DebugMonitor::start()
{
    if (m_started || !m_channel->isOpen())
        return;
    m_RxData.clear();
    m_table = InitChannels();
    m_started = true;
    m_history.startPass(now());
    TxMessage(m_scheduler.start());
}

void DebugMonitor::stop()
{
    m_TimerRX.stop();
    m_started = false;
    m_channel->close();
    m_RxData.clear();
}

bool DebugMonitor::isPortOpen() const
{
    return m_channel->isOpen();
}

void DebugMonitor::suspend()
{
    m_TimerRX.stop();
}

void DebugMonitor::resume()
{
    if (m_started && m_channel->isOpen())
        enableTimer();
}

void DebugMonitor::enableTimer()
{
    // enabling a running timer leaves its rhythm alone
    if (!m_TimerRX.isActive())
        m_TimerRX.start();
}

void DebugMonitor::TxMessage(int channel)
{
    // the request goes out now; its reply is read at the next tick, never waited for
    if (!m_channel->write(debug::TxMessage(m_table, channel))) {
        reportWriteFailure();
        return;
    }
    enableTimer();
}

void DebugMonitor::onPortFailure()
{
    // The device went away or the port closed under the poll: asking again every tick would
    // only hide that, so the poll stops and the status says what the system said. Loading
    // the window again tries the port anew.
    m_TimerRX.stop();
    m_started = false;
    m_channel->close();
    m_RxData.clear();
    QString description = m_channel->errorString();
    if (description.isEmpty())
        description = QStringLiteral("The port has closed");
    setStatus(description);
    Q_EMIT portLost(description);
}

void DebugMonitor::reportWriteFailure()
{
    // a port that failed in the middle of the write has told so already, and the poll stopped
    if (m_started)
        onPortFailure();
}

WriteOutcome DebugMonitor::TxMessage2(std::int16_t codice, const QString &strValue)
{
    const WriteRequest request = debug::TxMessage2(codice, strValue);
    if (request.outcome != WriteOutcome::Sent)
        return request.outcome;
    if (!m_channel->write(request.frame)) {
        reportWriteFailure();
        return WriteOutcome::PortError;
    }
    enableTimer();
    return WriteOutcome::Sent;
}

void DebugMonitor::onBytes(const QByteArray &bytes)
{
    const qsizetype room = kMaxReplyBytes + 1 - m_RxData.size();
    if (room > 0)
        m_RxData.append(bytes.left(room));
}

void DebugMonitor::TimerRX_Timer()
{
    if (!m_channel->isOpen()) {
        onPortFailure();
        return;
    }
    // take everything waiting: the input is empty afterwards, whatever the check makes of it
    m_channel->collectReceived();
    const QByteArray taken = m_RxData;
    m_RxData.clear();
    const int asked = m_scheduler.CurrentChannel();
    const RxOutcome outcome = m_receiver.RxMessage(asked, taken);
    for (const RxOutcome::Field &field : outcome.fields)
        setField(field.index, field.text);
    if (outcome.statusText)
        setStatus(*outcome.statusText);

    ++m_counters.ticks;
    ++(outcome.result == 1 ? m_counters.replies : m_counters.misses);

    const PollScheduler::Step step = m_scheduler.onTick(outcome.result);
    if (step.statusText)
        setStatus(*step.statusText);

    Sample sample;
    sample.time = now();
    sample.channel = std::uint8_t(asked);
    if (outcome.result == 1) {
        sample.kind = outcome.value ? SampleKind::Value : SampleKind::StatusReply;
        sample.value = outcome.value.value_or(0.0f);
    } else {
        sample.kind = taken.isEmpty() ? SampleKind::Silent : SampleKind::Garbled;
        sample.gaveUp = step.request != asked; // the sixth miss moved the poll on
    }
    // the pass is out before the next request, so a port failing at that request follows it
    if (const std::optional<PassRow> pass = m_history.append(sample, m_status))
        Q_EMIT passCompleted(*pass);

    TxMessage(step.request);
    Q_EMIT ticked();
}

QString DebugMonitor::fieldText(int index) const
{
    if (index < 0 || index >= kFieldCount)
        return {};
    return m_fields[std::size_t(index)];
}

void DebugMonitor::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    Q_EMIT statusTextChanged(text);
}

void DebugMonitor::setField(int index, const QString &text)
{
    QString &field = m_fields[std::size_t(index)];
    if (field == text)
        return;
    field = text;
    Q_EMIT fieldTextChanged(index, text);
}

} // namespace debug
