// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include <QByteArray>
#include <QSet>

namespace sim {

// The monitor side of the simulated device, as a pure model: it takes the bytes that come
// down the line and returns the bytes the device sends back. It knows the device's fourteen
// channels by their request codes and answers a read with a 13-byte value reply:
//
//   10 02 04 FF code v0 v1 v2 v3 sum-hi sum-lo 10 03     (v0 … v3: a single, low byte first)
//
// Analog inputs, registers and digital inputs move slowly with the model's clock, which runs
// 100 ms on for every read answered, or in real time when the host moves it. A write to an output
// is answered with a value reply carrying the write code and is kept: an analog output reads back
// as written; a digital output reads back as the state the set-value dialog chose, so a written 1
// turns the output off and reads back 0, a written 0 turns it on and reads back 1.
class SimMonitor
{
public:
    // Failure modes, each a switch that tests and the simulator's options turn on.
    struct Faults
    {
        QSet<int> statusReplyChannels; // answer reads of these channels with status reply 2
        bool badChecksum = false; // every reply with its low checksum byte changed
        bool strayBytes = false; // junk without any DLE STX or DLE ETX before every reply
        bool splitReply = false; // every reply's second half comes one poll tick later
        bool silent = false; // no reply at all
    };

    // Takes bytes from the line; returns what the device sends back at once.
    QByteArray feed(const QByteArray &bytes);
    // The rest of a split reply, for the host to send kSplitDelay after feed(); then empty.
    QByteArray takeLater();
    static constexpr std::chrono::milliseconds kSplitDelay {150};

    // True for the codes of monitor requests (reads and writes), for a host that routes
    // frames by their code byte.
    static bool isMonitorCode(std::uint8_t code);

    // Moves the model's clock on.
    void advance(std::chrono::milliseconds step);
    // On (the default), each read answered moves the clock 100 ms on, a poll tick; a host that
    // moves it in real time with advance() turns that off.
    void setStepPerRead(bool on) { m_stepPerRead = on; }
    // What a read of a channel (0 to 13) answers now.
    float channelValue(int channel) const;

    std::uint64_t requestsAnswered() const { return m_answered; }

    Faults faults;

private:
    QByteArray handle(std::uint8_t code, const QByteArray &data);
    QByteArray valueReply(std::uint8_t code, float value) const;
    QByteArray statusReply(std::uint8_t code) const;
    QByteArray deliver(QByteArray reply);

    QByteArray m_input;
    QByteArray m_later;
    std::array<float, 2> m_analogOut {};
    std::array<float, 2> m_digitalOut {}; // 0 off, 1 on
    std::int64_t m_clockMs = 0;
    std::uint64_t m_answered = 0;
    bool m_stepPerRead = true;
};

} // namespace sim
