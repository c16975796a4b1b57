// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace devicelink {

// The fixed values of the two exchanges with the device.
namespace transfer {
// the device acknowledges every fifth byte of a program frame
inline constexpr int kAckBlock = 5;
// an acknowledgement is looked for only when more than this many bytes are waiting
inline constexpr qsizetype kAckReadAbove = 8;
// '?' as one 16-bit unit, low byte first: 3F 00
inline constexpr std::uint8_t kAckMark = 0x3F;
// for each acknowledgement, restarted at each one
inline constexpr std::chrono::milliseconds kAckTimeout {1000};
// a reply to the read request is this long or longer
inline constexpr qsizetype kReplyMinBytes = 265;
// for the whole reply, counted once
inline constexpr std::chrono::milliseconds kReplyTimeout {2000};
// between a Put and its Compare
inline constexpr std::chrono::milliseconds kVerifyPause {500};

// The read request: a frame with an empty body and the selector 9.
//   DLE   STX   len   fill  sel   sum hi/lo    DLE   ETX
inline constexpr std::array<std::uint8_t, 9> kReadRequest {0x10, 0x02, 0x00, 0xFF, 0x09,
                                                           0x01, 0x08, 0x10, 0x03};
QByteArray readRequest();
} // namespace transfer

// True when the acknowledgement mark stands in bytes: taken two at a time from the first, one
// pair is 0x3F followed by 0x00 (a 0x3F at an odd offset is no mark; a lone last byte is ignored).
bool hasAckMark(QByteArrayView bytes);

enum class TransferOutcome {
    Success, // every acknowledgement came in time / the whole reply came
    TimedOut,
    Failed, // a run-time error ended it (log, port); the description says which
    Cancelled, // ended from outside while it waited (the window is closing)
};

struct TransferResult
{
    TransferOutcome outcome = TransferOutcome::Failed;
    QByteArray received; // the read's reply, on success: everything waiting when it ended
    QString errorDescription; // Failed: the system's description, for the status bar
};

// What a session asks its driver to do, in order. A step that fails (the log cannot be made or
// written, the port refuses a byte) is reported back with onFailure(), and the rest of that
// list is dropped.
namespace action {
struct Send
{
    QByteArray bytes;
};
struct ArmTimer // (re)starts the one-shot time-out timer with the full interval
{
    std::chrono::milliseconds interval;
};
struct CancelTimer
{
};
struct OpenLog // create the transfer log, replacing what was there
{
};
struct LogByte // append the line of one byte that was just sent
{
    std::uint8_t byte;
};
struct CloseLog // closing a closed log does nothing
{
};
struct Done // always the last action of a session
{
    TransferResult result;
};
} // namespace action

using Action = std::variant<action::Send, action::ArmTimer, action::CancelTimer, action::OpenLog,
                            action::LogByte, action::CloseLog, action::Done>;
using Actions = std::vector<Action>;

// One exchange with the device, without any I/O of its own: SendPrg (a program frame sent byte
// by byte, an acknowledgement awaited after every fifth byte but the last) or ReadPrg (the read
// request, then 265 bytes or more within 2000 ms). The driver feeds it what the port receives
// and the timer's expiry and carries out the actions it returns.
//
// Received bytes wait in the session as in the port's receive buffer: while an
// acknowledgement is awaited, they are read (all of them) only once more than 8 are waiting.
class TransferSession
{
public:
    enum class Kind { SendProgram, ReadProgram };

    // SendPrg of a complete frame (bytes 0 to L + 8 of the program image).
    static TransferSession sendPrg(QByteArray frame);
    // ReadPrg.
    static TransferSession readPrg();

    Kind kind() const { return m_kind; }
    bool isFinished() const { return m_state == State::Finished; }
    // AwaitingAck: SendPrg waits for an acknowledgement.
    bool awaitingAck() const { return m_state == State::AwaitingAck; }

    Actions start();
    Actions onBytes(QByteArrayView bytes);
    Actions onTimeout();
    // A step of the driver failed, or the port went away: the exchange ends without a result.
    Actions onFailure(const QString &description);
    // Ends the exchange at once, quietly.
    Actions cancel();

private:
    enum class State { Idle, AwaitingAck, AwaitingReply, Finished };

    TransferSession(Kind kind, QByteArray frame);
    void sendUntilWait(Actions &out);
    void finish(Actions &out, TransferOutcome outcome, QString description = {});

    Kind m_kind;
    State m_state = State::Idle;
    QByteArray m_frame; // SendPrg: the frame to send
    qsizetype m_next = 0; // SendPrg: index of the next byte to send
    QByteArray m_waiting; // received, not yet read
};

} // namespace devicelink
