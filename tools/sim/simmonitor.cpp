// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/sim/simmonitor.h"

#include "compiler/core/programimage.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace sim {

namespace {

// legend: the device's monitor codes. The simulator writes its frame bytes, its frame builder
// and its sums (here and in simdevice.cpp) itself, on purpose: they stand for the device, so a
// fault in the tool's own frame codec shows against them instead of being mirrored.
constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kFill = 0xFF;
// read codes by channel: analog in 1-4, analog out 1-2, register 1-4, digital in 1-2, out 1-2
constexpr std::array<std::uint8_t, 14> kReadCodes
    = {0x13, 0x23, 0x33, 0x43, 0x53, 0x63, 0x15, 0x25, 0x35, 0x45, 0x14, 0x24, 0x34, 0x44};
constexpr std::array<std::uint8_t, 2> kAnalogWrite = {0x11, 0x21};
constexpr std::array<std::uint8_t, 2> kDigitalWrite = {0x12, 0x22};
// junk before a reply: no DLE at all, so no pair can form with the reply's bytes
constexpr char kStray[] = "\x55\xAA\x00\x7E";
constexpr int kMaxInput = 64; // a request is at most 13 bytes; older junk is dropped
constexpr std::int64_t kMsPerRequest = 100; // the poll's rhythm

int channelOfRead(std::uint8_t code)
{
    for (std::size_t i = 0; i < kReadCodes.size(); ++i) {
        if (kReadCodes[i] == code)
            return int(i);
    }
    return -1;
}

int indexOf(const std::array<std::uint8_t, 2> &codes, std::uint8_t code)
{
    return codes[0] == code ? 0 : codes[1] == code ? 1 : -1;
}

std::uint8_t at(const QByteArray &bytes, qsizetype i)
{
    return static_cast<std::uint8_t>(bytes.at(i));
}

QByteArray frame(std::uint8_t code, const QByteArray &data)
{
    QByteArray f;
    f.append(char(kDle)).append(char(kStx)).append(char(data.size())).append(char(kFill));
    f.append(char(code)).append(data);
    int sum = 0;
    for (qsizetype i = 2; i < f.size(); ++i)
        sum += at(f, i);
    f.append(char(sum >> 8)).append(char(sum & 0xFF)).append(char(kDle)).append(char(kEtx));
    return f;
}

} // namespace

bool SimMonitor::isMonitorCode(std::uint8_t code)
{
    return channelOfRead(code) >= 0 || indexOf(kAnalogWrite, code) >= 0
        || indexOf(kDigitalWrite, code) >= 0;
}

void SimMonitor::advance(std::chrono::milliseconds step)
{
    m_clockMs += step.count();
}

float SimMonitor::channelValue(int channel) const
{
    const double t = double(m_clockMs) / 1000.0;
    if (channel < 4) {
        // between 4 and 16 mA, each input on its own slow wave of a minute or more
        const double period = 60.0 + 17.0 * channel;
        return float(0.5 + 0.3 * std::sin(2.0 * std::numbers::pi * t / period + channel));
    }
    if (channel < 6)
        return m_analogOut[std::size_t(channel - 4)];
    if (channel < 10) // counters at different speeds
        return float(std::fmod(t * (channel - 5), 1000.0));
    if (channel < 12) // square waves of 6 and 10 s
        return (std::int64_t(t / (channel == 10 ? 3.0 : 5.0)) % 2) ? 1.0f : 0.0f;
    return m_digitalOut[std::size_t(channel - 12)];
}

QByteArray SimMonitor::feed(const QByteArray &bytes)
{
    m_input.append(bytes);
    QByteArray out;
    for (;;) {
        const qsizetype start = m_input.indexOf(QByteArrayView("\x10\x02", 2));
        if (start < 0) {
            // keep a DLE at the end: it may be the first half of the next opening pair
            m_input = m_input.endsWith(char(kDle)) ? QByteArray(1, char(kDle)) : QByteArray();
            break;
        }
        m_input.remove(0, start);
        if (m_input.size() < 3)
            break;
        const int n = at(m_input, 2);
        if (n > 4) { // no request is that long: a false opening pair
            m_input.remove(0, 2);
            continue;
        }
        const qsizetype length = 9 + n;
        if (m_input.size() < length)
            break;
        int sum = 0;
        for (qsizetype i = 2; i < 5 + n; ++i)
            sum += at(m_input, i);
        const bool good = at(m_input, 5 + n) == (sum >> 8) && at(m_input, 6 + n) == (sum & 0xFF)
            && at(m_input, 7 + n) == kDle && at(m_input, 8 + n) == kEtx;
        if (!good) {
            m_input.remove(0, 2);
            continue;
        }
        out.append(handle(at(m_input, 4), m_input.mid(5, n)));
        m_input.remove(0, length);
    }
    if (m_input.size() > kMaxInput)
        m_input = m_input.right(kMaxInput);
    return out;
}

QByteArray SimMonitor::takeLater()
{
    return std::exchange(m_later, QByteArray());
}

QByteArray SimMonitor::handle(std::uint8_t code, const QByteArray &data)
{
    if (const int channel = channelOfRead(code); channel >= 0) {
        if (m_stepPerRead)
            m_clockMs += kMsPerRequest;
        if (faults.statusReplyChannels.contains(channel))
            return deliver(statusReply(code));
        return deliver(valueReply(code, channelValue(channel)));
    }
    if (data.size() != 4)
        return {};
    const float written = compiler::PackSng(data, 0).value_or(0.0f);
    if (const int out = indexOf(kAnalogWrite, code); out >= 0) {
        m_analogOut[std::size_t(out)] = written;
        return deliver(valueReply(code, written));
    }
    if (const int out = indexOf(kDigitalWrite, code); out >= 0) {
        // the dialog sends 1 for "FALSE" and 0 for "TRUE": the output takes the chosen state
        m_digitalOut[std::size_t(out)] = written >= 0.5f ? 0.0f : 1.0f;
        return deliver(valueReply(code, m_digitalOut[std::size_t(out)]));
    }
    return {};
}

QByteArray SimMonitor::valueReply(std::uint8_t code, float value) const
{
    const auto bytes = compiler::encodeSingle(value);
    return frame(code, QByteArray(reinterpret_cast<const char *>(bytes.data()), 4));
}

QByteArray SimMonitor::statusReply(std::uint8_t code) const
{
    return frame(code, QByteArray(1, char(2)));
}

QByteArray SimMonitor::deliver(QByteArray reply)
{
    if (faults.silent)
        return {};
    ++m_answered;
    if (faults.badChecksum)
        reply[reply.size() - 3] = char(at(reply, reply.size() - 3) ^ 0x01);
    if (faults.strayBytes)
        reply.prepend(QByteArray(kStray, sizeof kStray - 1));
    if (faults.splitReply) {
        const qsizetype half = reply.size() / 2;
        m_later.append(reply.mid(half));
        reply.truncate(half);
    }
    return reply;
}

} // namespace sim
