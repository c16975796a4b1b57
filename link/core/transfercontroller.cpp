// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transfercontroller.h"

#include "link/core/bytechannel.h"

#include <QPointer>

namespace devicelink {

TransferController::TransferController(ByteChannel &channel, QObject *parent)
    : QObject(parent), m_channel(channel)
{
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timedOut = true; // Timer1_Timer
        if (m_session)
            apply(m_session->onTimeout());
    });
    connect(&m_channel, &ByteChannel::bytesReceived, this, [this](const QByteArray &bytes) {
        if (m_session)
            apply(m_session->onBytes(bytes));
    });
    connect(&m_channel, &ByteChannel::errorOccurred, this, [this](ChannelError) {
        // the port has gone (the device was unplugged, the line hung up): nothing more can come
        if (m_session)
            fail(m_channel.errorString());
    });
}

TransferController::~TransferController()
{
    m_timer.stop();
    m_log.close();
}

void TransferController::start(TransferSession session)
{
    if (m_session)
        cancel();
    m_bytesWritten = 0;
    ++m_run;
    m_session.emplace(std::move(session));
    apply(m_session->start());
}

void TransferController::cancel()
{
    if (m_session)
        apply(m_session->cancel());
}

void TransferController::fail(const QString &description)
{
    if (m_session)
        apply(m_session->onFailure(description));
}

void TransferController::apply(Actions actions)
{
    // A step may end the exchange from inside (a port that fails on a write reports it at
    // once, and a receiver of finished() may even delete this controller): the rest of this
    // list then belongs to an exchange that is over.
    const QPointer<TransferController> self(this);
    const quint64 run = m_run;
    std::optional<TransferResult> done;
    for (Action &a : actions) {
        const bool ok = perform(a, done);
        if (!self || m_run != run || !ok)
            return;
    }
    if (done) {
        m_session.reset();
        ++m_run;
        // the last thing: a receiver may delete this controller
        Q_EMIT finished(*done);
    }
}

bool TransferController::perform(Action &a, std::optional<TransferResult> &done)
{
    QString error;
    if (auto *send = std::get_if<action::Send>(&a)) {
        if (!m_channel.write(send->bytes)) {
            fail(m_channel.errorString());
            return false;
        }
        m_bytesWritten += send->bytes.size();
    } else if (auto *arm = std::get_if<action::ArmTimer>(&a)) {
        m_timedOut = false;
        m_timer.start(arm->interval);
    } else if (std::holds_alternative<action::CancelTimer>(a)) {
        m_timer.stop();
    } else if (std::holds_alternative<action::OpenLog>(a)) {
        if (!m_log.open(m_logPath, &error)) {
            fail(error);
            return false;
        }
    } else if (auto *log = std::get_if<action::LogByte>(&a)) {
        if (!m_log.append(log->byte, &error)) {
            fail(error);
            return false;
        }
    } else if (std::holds_alternative<action::CloseLog>(a)) {
        m_log.close();
    } else if (auto *end = std::get_if<action::Done>(&a)) {
        done = std::move(end->result);
    }
    return true;
}

} // namespace devicelink
