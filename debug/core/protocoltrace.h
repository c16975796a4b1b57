// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace debug {

// The trace of one port's exchange with the device, for reading after the fact: each frame
// sent and received with its time stamp (milliseconds since the trace began), its direction
// and what it is — program frame (block by block), acknowledgement, read request, the program
// reply with its length and checksum verdict, monitor and write requests and their replies,
// and the replies that did not come (the time-outs). It only reads the bytes: whatever is
// made of them, the exchange runs as it would without it.
//
//   <ms> <port> -> what it is: hex
//   <ms> <port> <- what it is: hex
class ProtocolTrace
{
public:
    explicit ProtocolTrace(QString port = {}) : m_port(std::move(port)) { }

    QStringList opened(qint64 ms, const QString &device);
    QStringList sent(qint64 ms, QByteArrayView bytes);
    QStringList received(qint64 ms, QByteArrayView bytes);
    QStringList failed(qint64 ms, const QString &description);
    // what the tool said meanwhile (its messages)
    QStringList note(qint64 ms, const QString &text);
    QStringList closed(qint64 ms);

private:
    enum class Awaiting { Nothing, Ack, ProgramReply, MonitorReply };

    QString line(qint64 ms, const char *direction, const QString &text) const;
    QString missing(qint64 ms) const;
    void describeReply(qint64 ms, QStringList &out);
    void sendInFrame(qint64 ms, QByteArrayView bytes, QStringList &out);
    // what came and was no complete reply, before the next request or the close
    void flushUnread(qint64 ms, QStringList &out);

    QString m_port;
    Awaiting m_awaiting = Awaiting::Nothing;
    qint64 m_requestMs = 0; // when the awaited reply was asked for
    qsizetype m_frameTotal = 0; // the program frame being sent, byte by byte
    qsizetype m_frameSent = 0;
    QByteArray m_block; // the program frame's bytes since the last acknowledgement
    QByteArray m_head; // the first bytes of a frame that goes out byte by byte
    QByteArray m_rx; // received since the last request
};

} // namespace debug
