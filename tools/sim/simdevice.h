// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim {

class MonitorHandler;

// The faults a real line has, each a switch of the simulator.
enum class Fault : unsigned {
    Silent = 1u << 0, // answers nothing at all
    LateAck = 1u << 1, // one acknowledgement of each frame comes late (lateAckIndex, lateBy)
    ShortAck = 1u << 2, // acknowledgements of 8 bytes: too short to be read
    ChangedBody = 1u << 3, // the program read back differs in its first code byte
    LongReply = 1u << 4, // the reply to the read request is longer than 265 bytes (longReplySize)
    SplitReply = 1u << 5, // the reply comes in two parts, splitPause apart
};
Q_DECLARE_FLAGS(Faults, Fault)
Q_DECLARE_OPERATORS_FOR_FLAGS(Faults)

// The name of a fault on the simulator's command line ("late-ack"), and back.
QString faultName(Fault fault);
std::optional<Fault> faultFromName(QStringView name);
QList<Fault> allFaults();

struct SimConfig
{
    Faults faults;
    int lateAckIndex = 1; // LateAck: which acknowledgement of a frame, 0 the first
    std::chrono::milliseconds lateBy {1500};
    std::chrono::milliseconds splitPause {300};
    qsizetype replySize = 265; // the stored frame, padded with zeros to this length
    qsizetype longReplySize = 320;
    // A partly received frame is given up after this long without a byte (counted from the
    // last acknowledgement when that went out later).
    std::chrono::milliseconds frameGap {500};
    QByteArray ack; // empty: defaultAck()
};

// Bytes the device sends, delay after the byte that made it send them.
struct Output
{
    std::chrono::milliseconds delay {0};
    QByteArray bytes;
    friend bool operator==(const Output &, const Output &) = default;
};

// The device as the tool sees it on the line, without any I/O: feed it what it receives and
// send what it returns.
//
// A program frame (selector 0x00) is acknowledged after every five bytes but the frame's last
// block and stored when its checksum and its closing DLE ETX are right. The read request
// (10 02 00 FF 09 01 08 10 03) is answered with the stored frame padded with zeros to 265
// bytes (an empty program, L = 0, before any was stored). Other frames go to the monitor
// handler.
class SimDevice
{
public:
    explicit SimDevice(SimConfig config = {});

    // The acknowledgement: DLE STX, the mark 0x3F 0x00 at offset 2, 0xFF, the 16-bit sum of
    // the three bytes before it, DLE ETX.
    static QByteArray defaultAck();
    // True when frame is one complete frame with a right checksum and DLE ETX at its end.
    static bool frameIsSound(QByteArrayView frame);

    const SimConfig &config() const { return m_config; }
    void setConfig(const SimConfig &config) { m_config = config; }
    void setFaults(Faults faults) { m_config.faults = faults; }

    // Not owned; nullptr: monitor frames go unanswered.
    void setMonitorHandler(MonitorHandler *handler) { m_monitor = handler; }
    // One line per frame received and per stray byte run dropped.
    void setLogger(std::function<void(const QString &)> logger) { m_logger = std::move(logger); }

    // Bytes received at the time now (any monotonic clock); what to send back.
    std::vector<Output> feed(QByteArrayView bytes, std::chrono::milliseconds now);

    // The stored program frame; empty before the first one.
    const QByteArray &storedFrame() const { return m_stored; }
    // Holds a program from the start; false (and nothing stored) when the frame is not sound.
    bool storeFrame(const QByteArray &frame);
    // What the read request gets now, before the reply is cut in two.
    QByteArray readReply() const;

    // The byte counts of the last program frame after which an acknowledgement went out.
    const QList<int> &lastFrameAcks() const { return m_lastFrameAcks; }
    int framesReceived() const { return m_framesReceived; }
    int readRequests() const { return m_readRequests; }

private:
    enum class Kind { Unknown, Program, ReadRequest, Other };

    void step(std::uint8_t byte, std::chrono::milliseconds now, std::vector<Output> &out);
    void complete(std::chrono::milliseconds now, std::vector<Output> &out);
    void dropStray();
    void resetFrame();
    void log(const QString &line) const;
    bool silent() const { return m_config.faults.testFlag(Fault::Silent); }

    SimConfig m_config;
    MonitorHandler *m_monitor = nullptr;
    std::function<void(const QString &)> m_logger;

    QByteArray m_frame; // the frame being received, from its DLE STX
    qsizetype m_expected = 0; // its whole length, once the length byte has come
    Kind m_kind = Kind::Unknown;
    int m_ackIndex = 0;
    QList<int> m_frameAcks;
    std::chrono::milliseconds m_lastActivity {0};
    int m_stray = 0;

    QByteArray m_stored;
    QList<int> m_lastFrameAcks;
    int m_framesReceived = 0;
    int m_readRequests = 0;
};

} // namespace sim
