// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transfersession.h"

#include <utility>

namespace devicelink {

QByteArray transfer::readRequest()
{
    return {reinterpret_cast<const char *>(kReadRequest.data()),
            static_cast<qsizetype>(kReadRequest.size())};
}

bool hasAckMark(QByteArrayView bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        if (static_cast<std::uint8_t>(bytes[i]) == transfer::kAckMark && bytes[i + 1] == '\0')
            return true;
    }
    return false;
}

TransferSession::TransferSession(Kind kind, QByteArray frame)
    : m_kind(kind), m_frame(std::move(frame))
{
}

TransferSession TransferSession::sendPrg(QByteArray frame)
{
    return {Kind::SendProgram, std::move(frame)};
}

TransferSession TransferSession::readPrg()
{
    return {Kind::ReadProgram, {}};
}

Actions TransferSession::start()
{
    Actions out;
    if (m_state != State::Idle)
        return out;
    if (m_kind == Kind::SendProgram) {
        // the log exists before the first byte goes out: no byte is sent without it
        out.emplace_back(action::OpenLog {});
        out.emplace_back(action::ArmTimer {transfer::kAckTimeout});
        sendUntilWait(out);
    } else {
        out.emplace_back(action::Send {transfer::readRequest()});
        // the whole reply has 2000 ms from here; the timer is never restarted
        out.emplace_back(action::ArmTimer {transfer::kReplyTimeout});
        m_state = State::AwaitingReply;
    }
    return out;
}

// Sends byte after byte, each followed by its log line, up to the next acknowledgement wait:
// after bytes 4, 9, 14 … but never after the last byte, even when the frame's length is a
// multiple of five. Sending does not restart the timer.
void TransferSession::sendUntilWait(Actions &out)
{
    const qsizetype last = m_frame.size() - 1;
    while (m_next <= last) {
        const qsizetype i = m_next++;
        const auto byte = static_cast<std::uint8_t>(m_frame.at(i));
        out.emplace_back(action::Send {QByteArray(1, static_cast<char>(byte))});
        out.emplace_back(action::LogByte {byte});
        if (i < last && (i + 1) % transfer::kAckBlock == 0) {
            m_state = State::AwaitingAck;
            return;
        }
    }
    finish(out, TransferOutcome::Success);
}

Actions TransferSession::onBytes(QByteArrayView bytes)
{
    Actions out;
    if (m_state == State::Finished)
        return out;
    m_waiting.append(bytes);
    if (m_state == State::Idle)
        return out;
    if (m_state == State::AwaitingAck) {
        if (m_waiting.size() <= transfer::kAckReadAbove)
            return out; // with 8 or fewer bytes waiting nothing is read
        // read everything waiting; without the mark the bytes are dropped and the wait goes on
        const QByteArray taken = std::exchange(m_waiting, {});
        if (!hasAckMark(taken))
            return out;
        // the next acknowledgement again has the full interval
        out.emplace_back(action::ArmTimer {transfer::kAckTimeout});
        sendUntilWait(out);
    } else if (m_waiting.size() >= transfer::kReplyMinBytes) {
        finish(out, TransferOutcome::Success);
    }
    return out;
}

Actions TransferSession::onTimeout()
{
    Actions out;
    // an expiry outside a wait (already finished) changes nothing
    if (m_state == State::AwaitingAck || m_state == State::AwaitingReply)
        finish(out, TransferOutcome::TimedOut);
    return out;
}

Actions TransferSession::onFailure(const QString &description)
{
    Actions out;
    if (m_state != State::Finished)
        finish(out, TransferOutcome::Failed, description);
    return out;
}

Actions TransferSession::cancel()
{
    Actions out;
    if (m_state != State::Finished)
        finish(out, TransferOutcome::Cancelled);
    return out;
}

void TransferSession::finish(Actions &out, TransferOutcome outcome, QString description)
{
    TransferResult result;
    result.outcome = outcome;
    result.errorDescription = std::move(description);
    if (m_kind == Kind::SendProgram) {
        out.emplace_back(action::CancelTimer {});
        out.emplace_back(action::CloseLog {});
    } else {
        out.emplace_back(action::CancelTimer {});
        // a reply that did not complete in time stays unread
        if (outcome == TransferOutcome::Success)
            result.received = std::exchange(m_waiting, {});
    }
    m_state = State::Finished;
    out.emplace_back(action::Done {std::move(result)});
}

} // namespace devicelink
