// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/transferlog.h"
#include "link/core/transfersession.h"

#include <optional>

#include <QObject>
#include <QTimer>

namespace devicelink {

class ByteChannel;

// Runs one TransferSession at a time on an open channel: it writes what the session sends, keeps
// the transfer log, owns the one-shot time-out timer (Timer1, whose expiry sets TimedOut) and
// feeds the session the received bytes and the expiry. Nothing here waits: the exchange
// advances from the event loop, so the windows stay usable and no core spins.
class TransferController final : public QObject
{
    Q_OBJECT
public:
    // The channel must outlive the controller.
    explicit TransferController(ByteChannel &channel, QObject *parent = nullptr);
    // A running exchange ends quietly: the timer stopped, the log closed.
    ~TransferController() override;

    // Where SendPrg writes the transfer log.
    void setLogPath(const QString &path) { m_logPath = path; }

    // Starts the exchange; finished() comes once it has ended (it may come before start returns,
    // when the very first step fails). A running exchange is cancelled first.
    void start(TransferSession session);
    // Ends a running exchange at once; finished() reports it as cancelled.
    void cancel();

    bool isRunning() const { return m_session.has_value(); }
    // TimedOut: set by the timer's expiry, cleared each time an exchange arms the timer.
    bool timedOut() const { return m_timedOut; }
    // Bytes the channel has taken in the last exchange.
    qsizetype bytesWritten() const { return m_bytesWritten; }

Q_SIGNALS:
    void finished(const devicelink::TransferResult &result);

private:
    void apply(Actions actions);
    // Carries out one action; false when it failed (the session has been told and has ended).
    bool perform(Action &action, std::optional<TransferResult> &done);
    void fail(const QString &description);

    ByteChannel &m_channel;
    QTimer m_timer;
    bool m_timedOut = false;
    std::optional<TransferSession> m_session;
    TransferLogFile m_log;
    QString m_logPath;
    qsizetype m_bytesWritten = 0;
    quint64 m_run = 0; // counts the exchanges started and ended
};

} // namespace devicelink
