// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// A Put against whatever a line delivers: arbitrary bytes in arbitrary pieces, with time-outs
// in between. The session must send the frame in order, never past its end, finish once, and
// find the acknowledgement mark exactly where a plain scan of the bytes read finds it.

#include "fuzz/fuzzcheck.h"
#include "link/core/transfersession.h"

#include <cstdint>
#include <cstdlib>

using fuzzing::check;

using namespace devicelink;

namespace {

bool plainMark(const QByteArray &bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (i % 2 == 0 && static_cast<std::uint8_t>(bytes[i]) == 0x3F && bytes[i + 1] == 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check(hasAckMark(input) == plainMark(input));

    const int length = 1 + data[0] % 241;
    QByteArray frame(length + 9, '\x55');
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 7);
    TransferSession session = TransferSession::sendPrg(frame);

    QByteArray sent;
    int done = 0;
    bool armed = false;
    const auto apply = [&](const Actions &actions) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            check(done == 0); // nothing after the end
            if (const auto *s = std::get_if<action::Send>(&actions[i]))
                sent += s->bytes;
            else if (std::holds_alternative<action::ArmTimer>(actions[i]))
                armed = true;
            else if (std::holds_alternative<action::Done>(actions[i])) {
                check(i + 1 == actions.size());
                ++done;
            }
        }
    };
    apply(session.start());
    check(armed);
    // the rest: a piece length, then that many bytes; a length of 0 is a time-out
    std::size_t p = 1;
    while (p < size && done == 0) {
        const std::size_t n = data[p++] % 32;
        if (n == 0) {
            apply(session.onTimeout());
            check(done == 1);
            break;
        }
        const std::size_t take = std::min(n, size - p);
        apply(session.onBytes(QByteArrayView(reinterpret_cast<const char *>(data + p),
                                             static_cast<qsizetype>(take))));
        p += take;
    }
    check(sent.size() <= frame.size());
    check(sent == frame.left(sent.size()));
    // the session waits only after a full block of five that is not the frame's end
    if (done == 0)
        check(sent.size() % 5 == 0 && sent.size() < frame.size() && session.awaitingAck());
    check(session.cancel().empty() == (done == 1));
    return 0;
}
