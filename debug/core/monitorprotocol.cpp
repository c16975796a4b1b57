// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorprotocol.h"

#include "compiler/core/programimage.h"
#include "debug/core/valuetext.h"

#include <algorithm>
#include <cmath>

namespace debug {

namespace {

using compiler::frame::kDle;
using compiler::frame::kEtx;
using compiler::frame::kStx;

// The largest sum the reply check accepts: the running sum is a signed 16-bit number, and a
// sum beyond it can only come from a long run of malformed bytes.
constexpr int kMaxSum = 32767;

} // namespace

ChannelTable InitChannels()
{
    // channel, name, code; the analog outputs' read requests carry four zero bytes
    static const struct
    {
        const char16_t *name;
        std::int16_t code;
    } kRows[kChannelCount] = {
        {u"analog in 1", 0x13},   {u"analog in 2", 0x23},   {u"analog in 3", 0x33},
        {u"analog in 4", 0x43},   {u"analog out 1", 0x53},  {u"analog out 2", 0x63},
        {u"register 1", 0x15},    {u"register 2", 0x25},    {u"register 3", 0x35},
        {u"register 4", 0x45},    {u"digital in 1", 0x14},  {u"digital in 2", 0x24},
        {u"digital out 1", 0x34}, {u"digital out 2", 0x44},
    };
    ChannelTable table;
    for (int i = 0; i < kChannelCount; ++i) {
        table.ChannelName[std::size_t(i)] = QString::fromUtf16(kRows[i].name);
        table.ChannelCode[std::size_t(i)] = kRows[i].code;
    }
    table.AnalogOutCode = {0x11, 0x21};
    table.DigitalOutCode = {0x12, 0x22};
    return table;
}

ChannelKind channelKind(int channel)
{
    if (channel < 4)
        return ChannelKind::AnalogIn;
    if (channel < 6)
        return ChannelKind::AnalogOut;
    if (channel < 10)
        return ChannelKind::Register;
    if (channel < 12)
        return ChannelKind::DigitalIn;
    return ChannelKind::DigitalOut;
}

QByteArray TxMessage(const ChannelTable &table, int channel)
{
    Q_ASSERT(channel >= 0 && channel < kChannelCount);
    const auto code = static_cast<std::uint8_t>(table.ChannelCode[std::size_t(channel)]);
    if (channelKind(channel) == ChannelKind::AnalogOut)
        return compiler::frame::encode(code, QByteArrayView("\0\0\0\0", 4));
    return compiler::frame::encode(code, {});
}

WriteRequest TxMessage2(std::int16_t codice, const QString &strValue)
{
    const DecimalText number = readDecimal(strValue);
    if (number.error != DecimalError::None)
        return {WriteOutcome::NotNumeric, {}};
    if (codice < 0 || codice > 255)
        return {WriteOutcome::NotConvertible, {}};
    const float value = compiler::roundToSingle(number.value);
    if (std::isinf(value))
        return {WriteOutcome::NotConvertible, {}};
    const auto bytes = compiler::encodeSingle(value);
    const QByteArrayView data(reinterpret_cast<const char *>(bytes.data()), 4);
    return {WriteOutcome::Sent, compiler::frame::encode(static_cast<std::uint8_t>(codice), data)};
}

QString statusReadOk(const QString &name)
{
    return QStringLiteral("read  ") + name + QStringLiteral("  OK");
}

QString statusReadError(const QString &name)
{
    return QStringLiteral("read error  ") + name;
}

QString statusIncomplete()
{
    return QStringLiteral("Incomplete message");
}

QString statusBadCrc()
{
    return QStringLiteral("QZ300 bad crc ");
}

QString statusUnableToRead(const QString &name)
{
    return QStringLiteral("ERROR:Unable to read ") + name;
}

MonitorReceiver::MonitorReceiver(ChannelTable table, const QLocale &locale)
    : m_table(std::move(table)), m_locale(locale)
{
}

std::optional<std::uint8_t> MonitorReceiver::byteAt(int index) const
{
    if (index < 0 || index >= kBufferSize)
        return std::nullopt;
    return m_bufferRX[std::size_t(index)];
}

// The first index from 0 to count holding DLE followed by second; a pair that would run past
// the buffer's end is no match.
int MonitorReceiver::findPair(int count, std::uint8_t second, int none) const
{
    for (int i = 0; i <= count; ++i) {
        if (byteAt(i) == kDle && byteAt(i + 1) == second)
            return i;
    }
    return none;
}

std::optional<float> MonitorReceiver::PackSng(int index) const
{
    const QByteArrayView buffer(reinterpret_cast<const char *>(m_bufferRX.data()), kBufferSize);
    return compiler::PackSng(buffer, index);
}

RxOutcome MonitorReceiver::RxMessage(int channel, QByteArrayView rxData)
{
    RxOutcome outcome;
    m_bufferRX.fill(0);
    if (channel < 0 || channel >= kChannelCount)
        return outcome;

    // nothing waiting, or more than the buffer holds: no reply, and no word about it
    const qsizetype count = rxData.size();
    if (count <= 0 || count > kMaxReplyBytes)
        return outcome;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(rxData.data()), count, m_bufferRX.begin());

    // the first DLE STX opens the reply and the first DLE ETX closes it, wherever it lies
    const int start = findPair(int(count), kStx, 0);
    const int end = findPair(int(count), kEtx, 10);
    if (start > end || byteAt(start) != kDle || byteAt(end + 1) != kEtx) {
        outcome.statusText = statusIncomplete();
        return outcome;
    }

    const int n = byteAt(start + 2).value_or(0);
    int sum = 0;
    for (int i = start + 2; i <= end - 3; ++i)
        sum += byteAt(i).value_or(0);
    // a checksum byte before the buffer's start, or a sum beyond 16 bits, never matches
    const auto high = byteAt(end - 2);
    const auto low = byteAt(end - 1);
    if (sum > kMaxSum || !high || !low || *high != sum / 256 || *low != sum % 256) {
        outcome.statusText = statusBadCrc();
        return outcome;
    }

    const QString &name = m_table.ChannelName[std::size_t(channel)];
    const auto status = byteAt(start + 5);
    if (n == 1 && (status == 1 || status == 2)) {
        outcome.result = 1;
        outcome.statusText = statusReadError(name);
        return outcome;
    }
    // a frame so close to the buffer's end that its value bytes lie past it holds no value
    const std::optional<float> value = PackSng(start + 5);
    if (!value) {
        outcome.statusText = statusIncomplete();
        return outcome;
    }
    outcome.result = 1;
    outcome.value = value;
    showValue(channel, *value, outcome);
    outcome.statusText = statusReadOk(name);
    return outcome;
}

void MonitorReceiver::showValue(int channel, float value, RxOutcome &outcome) const
{
    const auto truth
        = [](float v) { return v >= 0.5f ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    switch (channelKind(channel)) {
    case ChannelKind::AnalogIn:
    case ChannelKind::AnalogOut: {
        // the device's value is the fraction of 20 mA; the current field shows it in mA
        outcome.fields.append({channel + 12, formatValue(value, m_locale)});
        const float milliamps = value * 20.0f;
        outcome.fields.append({channel, formatValue(milliamps, m_locale)});
        break;
    }
    case ChannelKind::Register:
        outcome.fields.append({channel, formatValue(value, m_locale)});
        break;
    case ChannelKind::DigitalIn:
        outcome.fields.append({channel, truth(value)});
        break;
    case ChannelKind::DigitalOut:
        outcome.fields.append({channel + 6, truth(value)});
        break;
    }
}

} // namespace debug
