// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorcsv.h"
#include "debug/core/monitorhistory.h"
#include "debug/core/monitorprotocol.h"
#include "debug/core/pollscheduler.h"
#include "link/core/bytechannel.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>

namespace debug {

// The running poll of the debug window, without the window: it owns the window's own port
// and the poll timer TimerRX, checks one reply and sends one request per 100 ms tick, and
// reports the display fields and the status text through signals.
class DebugMonitor final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTickInterval {100};

    DebugMonitor(std::unique_ptr<devicelink::ByteChannel> channel, const QLocale &locale,
                 QObject *parent = nullptr);
    ~DebugMonitor() override;

    // Loading: opens the port, fills the channel table and asks for channel 0, which starts
    // the poll. When the port cannot be opened nothing polls and the error is returned.
    devicelink::ChannelError start(const devicelink::PortSpec &spec);
    // The same on a channel that its owner has opened already.
    void start();
    // Closes the port; the poll stops with it. It stops as well when the port fails (the
    // device went away, the channel closed): the status text is then the system's description.
    void stop();

    // Around the set-value dialogs: the poll timer off, then on again. resume() does nothing
    // unless the poll is running on an open port.
    void suspend();
    void resume();

    // Sends the write request for a write code and a value text, and switches the poll timer
    // on. The caller shows "Value is not numeric" when that is the outcome.
    WriteOutcome TxMessage2(std::int16_t codice, const QString &strValue);

    // One tick of the poll timer: checks what arrived as the reply for CurrentChannel and
    // sends the next request. Tests call it directly instead of waiting for the timer.
    void TimerRX_Timer();

    // The poll timer's interval, kTickInterval unless changed; tests that tick by hand set it
    // far beyond their run.
    void setTickInterval(std::chrono::milliseconds interval) { m_TimerRX.setInterval(interval); }
    const QTimer &TimerRX() const { return m_TimerRX; }

    bool isTimerEnabled() const { return m_TimerRX.isActive(); }
    bool isPortOpen() const;
    bool isStarted() const { return m_started; }
    int CurrentChannel() const { return m_scheduler.CurrentChannel(); }
    int ErrorCount() const { return m_scheduler.ErrorCount(); }
    QString fieldText(int index) const;
    QString statusText() const { return m_status; }
    const ChannelTable &channels() const { return m_table; }
    devicelink::ByteChannel *channel() const { return m_channel.get(); }

    // Ticks run, and how many found a reply with a good checksum and how many none.
    struct Counters
    {
        std::uint64_t ticks = 0;
        std::uint64_t replies = 0;
        std::uint64_t misses = 0;
    };
    const Counters &counters() const { return m_counters; }

    // Every tick's sample, the channels' health and the poll's statistics.
    const MonitorHistory &history() const { return m_history; }

    // The time samples are stamped with, in milliseconds since the epoch. By default the wall
    // clock at construction carried on by a monotonic one, so it never runs backwards; tests
    // set their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

Q_SIGNALS:
    void fieldTextChanged(int index, const QString &text);
    void statusTextChanged(const QString &text);
    void ticked();
    // Every channel has been asked in turn, from channel 0 to channel 13.
    void passCompleted(const debug::PassRow &row);
    // The port failed under the poll, which has stopped; the description is the system's.
    void portLost(const QString &description);

private:
    void TxMessage(int channel);
    void onPortFailure();
    void reportWriteFailure();
    void enableTimer();
    void onBytes(const QByteArray &bytes);
    void setStatus(const QString &text);
    void setField(int index, const QString &text);

    std::unique_ptr<devicelink::ByteChannel> m_channel;
    ChannelTable m_table;
    MonitorReceiver m_receiver;
    PollScheduler m_scheduler;
    QTimer m_TimerRX;
    // RxData: the bytes waiting since the last check. Only as many are kept as tell that more
    // than the receive buffer holds have come, so a flooding line costs no memory.
    QByteArray m_RxData;
    std::array<QString, kFieldCount> m_fields;
    QString m_status;
    bool m_started = false;
    Counters m_counters;
    MonitorHistory m_history;
    Clock m_clock;
};

} // namespace debug
