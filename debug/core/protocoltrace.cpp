// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/protocoltrace.h"

#include "compiler/core/programimage.h"
#include "debug/core/monitorprotocol.h"
#include "link/core/transfersession.h"

#include <cstring>

namespace debug {

namespace {

constexpr qsizetype kHexShown = 32; // longer frames show their first bytes and a count
constexpr qsizetype kValueReply = 13;

QString hex(QByteArrayView bytes)
{
    const QByteArray shown = bytes.first(std::min(bytes.size(), kHexShown)).toByteArray();
    QString text = QString::fromLatin1(shown.toHex(' '));
    if (bytes.size() > kHexShown)
        text += QStringLiteral(" … (%1 bytes)").arg(bytes.size());
    return text;
}

std::uint8_t at(QByteArrayView bytes, qsizetype i)
{
    return static_cast<std::uint8_t>(bytes.at(i));
}

// A frame's checksum verdict: the sum of the bytes from the length byte to the last data byte
// against the two bytes after them, high byte first.
QString checksumVerdict(QByteArrayView frame)
{
    if (frame.size() < 3)
        return QStringLiteral("too short for a checksum");
    const qsizetype length = at(frame, 2);
    if (frame.size() < length + 7)
        return QStringLiteral("too short for a checksum");
    const int sum = compiler::frame::checksum(frame.sliced(2, length + 3));
    const int stored = at(frame, length + 5) * 256 + at(frame, length + 6);
    return sum == stored ? QStringLiteral("checksum ok")
                         : QStringLiteral("checksum bad (sum %1, stored %2)").arg(sum).arg(stored);
}

// The name of a monitor channel or write code, as the debug window names them.
QString codeName(std::uint8_t code)
{
    static const ChannelTable table = InitChannels();
    for (int i = 0; i < kChannelCount; ++i) {
        if (table.ChannelCode[std::size_t(i)] == code)
            return table.ChannelName[std::size_t(i)];
    }
    for (int i = 0; i < 2; ++i) {
        if (table.AnalogOutCode[std::size_t(i)] == code)
            return QStringLiteral("write analog out %1").arg(i + 1);
        if (table.DigitalOutCode[std::size_t(i)] == code)
            return QStringLiteral("write digital out %1").arg(i + 1);
    }
    return QStringLiteral("code 0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

QString valueOf(QByteArrayView data)
{
    float value = 0;
    const QByteArray bytes = data.toByteArray();
    std::memcpy(&value, bytes.constData(), sizeof value); // little-endian single, as sent
    return QString::number(double(value), 'g', 7);
}

} // namespace

QString ProtocolTrace::line(qint64 ms, const char *direction, const QString &text) const
{
    QString stamp = QStringLiteral("%1 ms").arg(ms, 8);
    if (!m_port.isEmpty())
        stamp += QStringLiteral("  ") + m_port;
    return QStringLiteral("%1  %2 %3").arg(stamp, QString::fromLatin1(direction), text);
}

QString ProtocolTrace::missing(qint64 ms) const
{
    const qint64 waited = ms - m_requestMs;
    const QString got = m_rx.isEmpty() ? QStringLiteral("nothing came")
                                       : QStringLiteral("%1 bytes came").arg(m_rx.size());
    switch (m_awaiting) {
    case Awaiting::Ack:
        return line(ms, "!!",
                    QStringLiteral("time-out: no acknowledgement after byte %1 of %2 (%3 ms, %4)")
                        .arg(m_frameSent)
                        .arg(m_frameTotal)
                        .arg(waited)
                        .arg(got));
    case Awaiting::ProgramReply:
        return line(ms, "!!",
                    QStringLiteral("time-out: the program reply is incomplete (%1 ms, %2 of %3 "
                                   "bytes)")
                        .arg(waited)
                        .arg(m_rx.size())
                        .arg(devicelink::transfer::kReplyMinBytes));
    case Awaiting::MonitorReply:
        return line(
            ms, "!!",
            QStringLiteral("time-out: no complete monitor reply (%1 ms, %2)").arg(waited).arg(got));
    case Awaiting::Nothing:
        break;
    }
    return {};
}

QStringList ProtocolTrace::opened(qint64 ms, const QString &device)
{
    m_awaiting = Awaiting::Nothing;
    m_frameTotal = m_frameSent = 0;
    m_rx.clear();
    m_head.clear();
    m_block.clear();
    return {line(ms, "==", QStringLiteral("port opened: %1").arg(device))};
}

void ProtocolTrace::sendInFrame(qint64 ms, QByteArrayView bytes, QStringList &out)
{
    m_block += bytes;
    m_frameSent += bytes.size();
    // one line per block: the device acknowledges every fifth byte, but not after the last block
    const bool last = m_frameSent >= m_frameTotal;
    if (m_frameSent % devicelink::transfer::kAckBlock != 0 && !last)
        return;
    out << line(ms, "->",
                QStringLiteral("program frame bytes %1-%2 of %3: %4")
                    .arg(m_frameSent - m_block.size() + 1)
                    .arg(m_frameSent)
                    .arg(m_frameTotal)
                    .arg(hex(m_block)));
    m_block.clear();
    if (last) {
        m_frameTotal = m_frameSent = 0;
        m_awaiting = Awaiting::Nothing;
    } else {
        m_awaiting = Awaiting::Ack;
        m_requestMs = ms;
    }
}

void ProtocolTrace::flushUnread(qint64 ms, QStringList &out)
{
    if (m_rx.isEmpty())
        return;
    out << line(ms, "<-",
                QStringLiteral("%1 bytes, no complete reply: %2").arg(m_rx.size()).arg(hex(m_rx)));
    m_rx.clear();
}

QStringList ProtocolTrace::sent(qint64 ms, QByteArrayView bytes)
{
    QStringList out;
    if (m_frameTotal > 0) {
        if (m_awaiting == Awaiting::Ack) {
            // the session sends on only after the acknowledgement: what came was not it
            flushUnread(ms, out);
            m_awaiting = Awaiting::Nothing;
        }
        sendInFrame(ms, bytes, out);
        return out;
    }
    if (m_head.isEmpty()) {
        if (m_awaiting != Awaiting::Nothing)
            out << missing(ms); // a new request while a reply was awaited: it did not come
        m_awaiting = Awaiting::Nothing;
        flushUnread(ms, out);
    }
    const QByteArray head = m_head + bytes.toByteArray();
    const bool dle = !head.isEmpty() && at(head, 0) == compiler::frame::kDle;
    const bool stx = head.size() < 2 || at(head, 1) == compiler::frame::kStx;
    if (dle && stx && head.size() < 3) {
        m_head = head; // a frame going out byte by byte: its length comes with the third
        return out;
    }
    m_head.clear();
    m_requestMs = ms;
    if (!dle || !stx || head.size() < 5) {
        const qsizetype length = dle && stx ? at(head, 2) : -1;
        if (length >= 0 && head.size() < length + compiler::kFrameOverhead) {
            m_frameTotal = length + compiler::kFrameOverhead;
            m_frameSent = 0;
            sendInFrame(ms, head, out);
        } else {
            out << line(ms, "->", QStringLiteral("%1 bytes: %2").arg(head.size()).arg(hex(head)));
        }
        return out;
    }
    const qsizetype length = at(head, 2);
    const qsizetype total = length + compiler::kFrameOverhead;
    const std::uint8_t selector = at(head, 4);
    if (head.size() < total) {
        m_frameTotal = total;
        m_frameSent = 0;
        sendInFrame(ms, head, out);
        return out;
    }
    if (selector == 9 && length == 0) {
        out << line(ms, "->", QStringLiteral("read request: %1").arg(hex(head)));
        m_awaiting = Awaiting::ProgramReply;
    } else if (selector == compiler::frame::kProgramSelector) {
        out << line(ms, "->",
                    QStringLiteral("program frame, %1 bytes, %2 code bytes, %3: %4")
                        .arg(head.size())
                        .arg(length)
                        .arg(checksumVerdict(head), hex(head)));
    } else if (length == 4 && codeName(selector).startsWith(u"write ")) {
        out << line(ms, "->",
                    QStringLiteral("write request, %1 = %2: %3")
                        .arg(codeName(selector).mid(6), valueOf(QByteArrayView(head).sliced(5, 4)),
                             hex(head)));
        m_awaiting = Awaiting::MonitorReply;
    } else {
        out << line(ms, "->",
                    QStringLiteral("monitor request, %1: %2").arg(codeName(selector), hex(head)));
        m_awaiting = Awaiting::MonitorReply;
    }
    return out;
}

void ProtocolTrace::describeReply(qint64 ms, QStringList &out)
{
    switch (m_awaiting) {
    case Awaiting::Ack:
        // read as the session reads it: once more than 8 bytes wait
        if (m_rx.size() > devicelink::transfer::kAckReadAbove && devicelink::hasAckMark(m_rx)) {
            out << line(ms, "<-",
                        QStringLiteral("acknowledgement after byte %1 (%2 ms): %3")
                            .arg(m_frameSent)
                            .arg(ms - m_requestMs)
                            .arg(hex(m_rx)));
            m_awaiting = Awaiting::Nothing;
            m_rx.clear();
        }
        return;
    case Awaiting::ProgramReply:
        if (m_rx.size() >= devicelink::transfer::kReplyMinBytes) {
            out << line(ms, "<-",
                        QStringLiteral("program reply, %1 bytes, %2 code bytes, %3 (%4 ms)")
                            .arg(m_rx.size())
                            .arg(m_rx.size() > 2 ? at(m_rx, 2) : 0)
                            .arg(checksumVerdict(m_rx))
                            .arg(ms - m_requestMs));
            m_awaiting = Awaiting::Nothing;
            m_rx.clear();
        }
        return;
    case Awaiting::MonitorReply: {
        const qsizetype start = m_rx.indexOf(QByteArrayView("\x10\x02", 2));
        if (start < 0 || m_rx.size() - start < kValueReply)
            return;
        const QByteArrayView reply = QByteArrayView(m_rx).sliced(start, kValueReply);
        QString what = at(reply, 2) == 4
            ? QStringLiteral("value reply, %1 = %2")
                  .arg(codeName(at(reply, 4)), valueOf(reply.sliced(5, 4)))
            : QStringLiteral("status reply, %1").arg(codeName(at(reply, 4)));
        if (start > 0)
            what += QStringLiteral(", after %1 stray bytes").arg(start);
        out << line(ms, "<-",
                    QStringLiteral("%1, %2 (%3 ms): %4")
                        .arg(what, checksumVerdict(reply))
                        .arg(ms - m_requestMs)
                        .arg(hex(reply)));
        m_awaiting = Awaiting::Nothing;
        m_rx.remove(0, start + kValueReply);
        return;
    }
    case Awaiting::Nothing:
        return;
    }
}

QStringList ProtocolTrace::received(qint64 ms, QByteArrayView bytes)
{
    // described once it is a whole reply; what never becomes one is shown before the next
    // request or the close
    m_rx += bytes;
    QStringList out;
    describeReply(ms, out);
    return out;
}

QStringList ProtocolTrace::note(qint64 ms, const QString &text)
{
    return {line(ms, "==", text)};
}

QStringList ProtocolTrace::failed(qint64 ms, const QString &description)
{
    return {line(ms, "!!", QStringLiteral("port failure: ") + description)};
}

QStringList ProtocolTrace::closed(qint64 ms)
{
    QStringList out;
    if (m_awaiting != Awaiting::Nothing)
        out << missing(ms);
    flushUnread(ms, out);
    m_head.clear();
    m_block.clear();
    m_awaiting = Awaiting::Nothing;
    m_frameTotal = m_frameSent = 0;
    out << line(ms, "==", QStringLiteral("port closed"));
    return out;
}

} // namespace debug
