// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QLocale>
#include <QString>

namespace debug {

// Monitor messages use the program frame's layout, with the channel or write code in the
// selector byte:
//
//   offset  0     1     2    3     4      5 .. 4+N   5+N   6+N   7+N   8+N
//         +-----+-----+----+-----+------+----------+-----+-----+-----+-----+
//         | DLE | STX |  N | FF  | code |   data   | sum hi/lo | DLE | ETX |
//         +-----+-----+----+-----+------+----------+-----+-----+-----+-----+
//
// N is 0 or 4 in requests. The sum runs from offset 2 to the last data byte. No byte stuffing:
// a 0x10 among the data bytes goes out unchanged.

inline constexpr int kChannelCount = 14;
inline constexpr int kFieldCount = 20; // the txtDataField control array
inline constexpr int kBufferSize = 501; // bufferRX, indices 0 to 500
inline constexpr int kMaxReplyBytes = 500; // more waiting bytes than this are dropped unread

// The channel table and the write codes. The index is the channel number everywhere.
struct ChannelTable
{
    std::array<QString, kChannelCount> ChannelName;
    std::array<std::int16_t, kChannelCount> ChannelCode {};
    std::array<std::int16_t, 2> AnalogOutCode {}; // analog out 1, analog out 2
    std::array<std::int16_t, 2> DigitalOutCode {}; // digital out 1, digital out 2
};

ChannelTable InitChannels();

// The channel groups, which decide the request's data bytes and where a value is shown.
enum class ChannelKind { AnalogIn, AnalogOut, Register, DigitalIn, DigitalOut };
ChannelKind channelKind(int channel);
// The analog ins and outs (shown in mA and as the value), and the digital ins and outs.
inline bool isAnalogChannel(int channel)
{
    const ChannelKind kind = channelKind(channel);
    return kind == ChannelKind::AnalogIn || kind == ChannelKind::AnalogOut;
}
inline bool isDigitalChannel(int channel)
{
    const ChannelKind kind = channelKind(channel);
    return kind == ChannelKind::DigitalIn || kind == ChannelKind::DigitalOut;
}

// The read request for a channel, 0 to 13: 9 bytes, or 13 for the analog outputs, which
// carry four zero data bytes.
QByteArray TxMessage(const ChannelTable &table, int channel);

// How the write request for a value text came out.
enum class WriteOutcome {
    Sent, // the frame is complete
    NotNumeric, // the text is no number: the caller shows "Value is not numeric"
    NotConvertible, // a number, but not as a single, or a code that is no byte: nothing to send
    PortError, // the port took none of it
};

struct WriteRequest
{
    WriteOutcome outcome = WriteOutcome::NotNumeric;
    QByteArray frame; // 13 bytes when outcome is Sent
};

// The write request for write code codice and a value text. "." and "," both read as the
// decimal mark, whatever the locale.
WriteRequest TxMessage2(std::int16_t codice, const QString &strValue);

// The status texts of the poll.
QString statusReadOk(const QString &name); // "read  " + name + "  OK"
QString statusReadError(const QString &name); // "read error  " + name
QString statusIncomplete(); // "Incomplete message"
QString statusBadCrc(); // "QZ300 bad crc "
QString statusUnableToRead(const QString &name); // "ERROR:Unable to read " + name

// What one reply check found.
struct RxOutcome
{
    int result = 0; // 1: a reply with a good checksum was taken (a status reply included)
    std::optional<QString> statusText; // nullopt: the status text stays as it is
    struct Field
    {
        int index; // txtDataField index, 0 to 19
        QString text;
        bool operator==(const Field &) const = default;
    };
    QList<Field> fields;
    std::optional<float> value; // the channel's value, when the reply held one
};

// The reply side: the 501-byte receive buffer and the reply check.
class MonitorReceiver
{
public:
    explicit MonitorReceiver(ChannelTable table, const QLocale &locale = QLocale());

    // Checks rxData, every byte taken from the port since the last check, as the reply to a
    // request for channel.
    RxOutcome RxMessage(int channel, QByteArrayView rxData);

    // The single in bufferRX[index] to bufferRX[index + 3]; nullopt when those four bytes do
    // not all lie in the buffer.
    std::optional<float> PackSng(int index) const;

    const std::array<std::uint8_t, kBufferSize> &bufferRX() const { return m_bufferRX; }
    const ChannelTable &table() const { return m_table; }

private:
    std::optional<std::uint8_t> byteAt(int index) const;
    int findPair(int count, std::uint8_t second, int none) const;
    void showValue(int channel, float value, RxOutcome &outcome) const;

    ChannelTable m_table;
    QLocale m_locale;
    std::array<std::uint8_t, kBufferSize> m_bufferRX {};
};

} // namespace debug
