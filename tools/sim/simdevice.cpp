// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/sim/simdevice.h"

#include "compiler/core/programimage.h"
#include "tools/sim/monitorhandler.h"

#include <array>
#include <utility>

namespace sim {

namespace {

namespace frame = compiler::frame;

constexpr std::uint8_t kReadSelector = 0x09;
constexpr int kBlock = 5; // the device acknowledges every fifth byte of a program frame
constexpr qsizetype kShortAck = 8;

// legend: fault, its name on the command line
constexpr std::array<std::pair<Fault, const char16_t *>, 6> kFaultNames {{
    {Fault::Silent, u"silent"},
    {Fault::LateAck, u"late-ack"},
    {Fault::ShortAck, u"short-ack"},
    {Fault::ChangedBody, u"changed-body"},
    {Fault::LongReply, u"long-reply"},
    {Fault::SplitReply, u"split-reply"},
}};

QString hex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

std::uint8_t at(const QByteArray &bytes, qsizetype i)
{
    return static_cast<std::uint8_t>(bytes.at(i));
}

} // namespace

QString faultName(Fault fault)
{
    for (const auto &[f, name] : kFaultNames) {
        if (f == fault)
            return QString::fromUtf16(name);
    }
    return {};
}

std::optional<Fault> faultFromName(QStringView name)
{
    for (const auto &[f, n] : kFaultNames) {
        if (name == QStringView(n))
            return f;
    }
    return std::nullopt;
}

QList<Fault> allFaults()
{
    QList<Fault> faults;
    for (const auto &row : kFaultNames)
        faults.append(row.first);
    return faults;
}

SimDevice::SimDevice(SimConfig config) : m_config(std::move(config)) { }

QByteArray SimDevice::defaultAck()
{
    //   DLE   STX   '?'   NUL   fill  sum hi/lo    DLE   ETX
    static const std::array<std::uint8_t, 9> kAck {0x10, 0x02, 0x3F, 0x00, 0xFF,
                                                   0x01, 0x3E, 0x10, 0x03};
    return QByteArray(reinterpret_cast<const char *>(kAck.data()), kAck.size());
}

bool SimDevice::frameIsSound(QByteArrayView f)
{
    if (f.size() < compiler::kFrameOverhead)
        return false;
    const auto b = [&](qsizetype i) { return static_cast<std::uint8_t>(f[i]); };
    const qsizetype n = b(2);
    if (f.size() != n + compiler::kFrameOverhead || b(0) != frame::kDle || b(1) != frame::kStx)
        return false;
    unsigned sum = 0;
    for (qsizetype i = 2; i <= 4 + n; ++i)
        sum += b(i);
    const unsigned stored = (unsigned(b(5 + n)) << 8) | b(6 + n);
    return (sum & 0xFFFF) == stored && b(7 + n) == frame::kDle && b(8 + n) == frame::kEtx;
}

bool SimDevice::storeFrame(const QByteArray &f)
{
    if (!frameIsSound(f) || at(f, 4) != frame::kProgramSelector)
        return false;
    m_stored = f;
    return true;
}

QByteArray SimDevice::readReply() const
{
    // no program yet: an empty one
    static const QByteArray kEmpty = QByteArray::fromHex("100200FF0000FF1003");
    QByteArray reply = m_stored.isEmpty() ? kEmpty : m_stored;
    const qsizetype size
        = m_config.faults.testFlag(Fault::LongReply) ? m_config.longReplySize : m_config.replySize;
    if (reply.size() < size)
        reply.append(size - reply.size(), '\0');
    if (m_config.faults.testFlag(Fault::ChangedBody) && reply.size() > compiler::kCodeStart)
        reply[compiler::kCodeStart] = static_cast<char>(at(reply, compiler::kCodeStart) ^ 0x01);
    return reply;
}

std::vector<Output> SimDevice::feed(QByteArrayView bytes, std::chrono::milliseconds now)
{
    std::vector<Output> out;
    for (const char c : bytes)
        step(static_cast<std::uint8_t>(c), now, out);
    dropStray();
    if (silent())
        out.clear();
    return out;
}

void SimDevice::step(std::uint8_t byte, std::chrono::milliseconds now, std::vector<Output> &out)
{
    if (m_frame.size() >= 2 && now - m_lastActivity > m_config.frameGap) {
        log(QStringLiteral("gave up an unfinished frame after %1 bytes: %2")
                .arg(m_frame.size())
                .arg(hex(m_frame)));
        resetFrame();
    }
    m_lastActivity = std::max(m_lastActivity, now);

    // hunting for DLE STX
    if (m_frame.isEmpty()) {
        if (byte == frame::kDle)
            m_frame.append(static_cast<char>(byte));
        else
            ++m_stray;
        return;
    }
    if (m_frame.size() == 1) {
        if (byte == frame::kStx) {
            dropStray();
            m_frame.append(static_cast<char>(byte));
        } else if (byte != frame::kDle) {
            m_stray += 2;
            m_frame.clear();
        } else {
            ++m_stray; // the first DLE was stray, this one may open a frame
        }
        return;
    }

    m_frame.append(static_cast<char>(byte));
    const qsizetype size = m_frame.size();
    if (size == 3)
        m_expected = at(m_frame, 2) + compiler::kFrameOverhead;
    if (size == kBlock) {
        const bool fill = at(m_frame, 3) == frame::kFill;
        if (fill && at(m_frame, 4) == frame::kProgramSelector)
            m_kind = Kind::Program;
        else if (fill && at(m_frame, 4) == kReadSelector && at(m_frame, 2) == 0)
            m_kind = Kind::ReadRequest;
        else
            m_kind = Kind::Other;
    }
    if (m_kind == Kind::Program && size % kBlock == 0 && size < m_expected) {
        // every fifth byte but the frame's last block is acknowledged
        QByteArray ack = m_config.ack.isEmpty() ? defaultAck() : m_config.ack;
        if (m_config.faults.testFlag(Fault::ShortAck))
            ack.truncate(kShortAck);
        std::chrono::milliseconds delay {0};
        if (m_config.faults.testFlag(Fault::LateAck) && m_ackIndex == m_config.lateAckIndex)
            delay = m_config.lateBy;
        ++m_ackIndex;
        m_frameAcks.append(static_cast<int>(size));
        out.push_back(Output {delay, ack});
        // the gap to the next byte counts from the moment the acknowledgement goes out
        m_lastActivity = std::max(m_lastActivity, now + delay);
    }
    if (size == m_expected)
        complete(now, out);
}

void SimDevice::complete(std::chrono::milliseconds now, std::vector<Output> &out)
{
    Q_UNUSED(now);
    ++m_framesReceived;
    const QByteArray f = std::exchange(m_frame, {});
    const Kind kind = m_kind;
    if (kind == Kind::Program)
        m_lastFrameAcks = m_frameAcks;
    resetFrame();
    switch (kind) {
    case Kind::Program:
        if (frameIsSound(f)) {
            m_stored = f;
            log(QStringLiteral("program frame, L = %1, %2 acknowledgements, stored: %3")
                    .arg(at(f, 2))
                    .arg(m_lastFrameAcks.size())
                    .arg(hex(f)));
        } else {
            log(QStringLiteral("program frame, L = %1, checksum or end wrong, not stored: %2")
                    .arg(at(f, 2))
                    .arg(hex(f)));
        }
        break;
    case Kind::ReadRequest:
        if (frameIsSound(f)) {
            ++m_readRequests;
            const QByteArray reply = readReply();
            if (m_config.faults.testFlag(Fault::SplitReply)) {
                const qsizetype half = reply.size() / 2;
                out.push_back(Output {std::chrono::milliseconds(0), reply.left(half)});
                out.push_back(Output {m_config.splitPause, reply.mid(half)});
            } else {
                out.push_back(Output {std::chrono::milliseconds(0), reply});
            }
            log(QStringLiteral("read request, answered with %1 bytes").arg(reply.size()));
        } else {
            log(QStringLiteral("read request with a wrong checksum, not answered: %1").arg(hex(f)));
        }
        break;
    case Kind::Other:
    case Kind::Unknown:
        if (m_monitor) {
            const QByteArray reply = m_monitor->handleMonitorFrame(f);
            if (!reply.isEmpty())
                out.push_back(Output {std::chrono::milliseconds(0), reply});
            const MonitorHandler::Later later = m_monitor->takeLater();
            if (!later.bytes.isEmpty())
                out.push_back(Output {later.delay, later.bytes});
            if (later.bytes.isEmpty()) {
                log(QStringLiteral("monitor frame %1, answered with %2 bytes")
                        .arg(hex(f))
                        .arg(reply.size()));
            } else {
                log(QStringLiteral(
                        "monitor frame %1, answered with %2 bytes and %3 more %4 ms later")
                        .arg(hex(f))
                        .arg(reply.size())
                        .arg(later.bytes.size())
                        .arg(later.delay.count()));
            }
        } else {
            log(QStringLiteral("frame not answered: %1").arg(hex(f)));
        }
        break;
    }
}

void SimDevice::resetFrame()
{
    m_frame.clear();
    m_expected = 0;
    m_kind = Kind::Unknown;
    m_ackIndex = 0;
    m_frameAcks.clear();
}

void SimDevice::dropStray()
{
    if (m_stray == 0)
        return;
    log(QStringLiteral("dropped %1 stray bytes").arg(m_stray));
    m_stray = 0;
}

void SimDevice::log(const QString &line) const
{
    if (m_logger)
        m_logger(line);
}

} // namespace sim
