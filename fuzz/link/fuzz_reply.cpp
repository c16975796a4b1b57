// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The read exchange against whatever a device returns, then what Compare and the number reader
// do with the received image: 265 bytes or more are taken whole, fewer never, and nothing reads
// outside what came.

#include "compiler/core/programimage.h"
#include "link/core/transfersession.h"

#include <cstdint>
#include <cstdlib>

using namespace devicelink;

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TransferSession session = TransferSession::readPrg();
    session.start();
    QByteArray fed;
    std::optional<TransferResult> result;
    std::size_t p = 0;
    while (p < size && !result) {
        const std::size_t n = std::min<std::size_t>(1 + data[p] % 300, size - p);
        const QByteArrayView piece(reinterpret_cast<const char *>(data + p), static_cast<qsizetype>(n));
        fed += piece;
        for (const Action &a : session.onBytes(piece)) {
            if (const auto *d = std::get_if<action::Done>(&a))
                result = d->result;
        }
        p += n;
    }
    if (!result) {
        check(fed.size() < transfer::kReplyMinBytes);
        for (const Action &a : session.onTimeout()) {
            if (const auto *d = std::get_if<action::Done>(&a))
                result = d->result;
        }
        check(result && result->outcome == TransferOutcome::TimedOut && result->received.isEmpty());
        return 0;
    }
    check(result->outcome == TransferOutcome::Success);
    check(result->received == fed);
    check(fed.size() >= transfer::kReplyMinBytes);

    // Compare reads the body of the longest program, indexes 5 to 245, within what came
    const QByteArray &received = result->received;
    check(received.size() > compiler::kCodeStart + compiler::kMaxCodeLength - 1);
    for (qsizetype i = 0; i < received.size() + 4; ++i) {
        const auto value = compiler::PackSng(received, i);
        check(value.has_value() == (i + 4 <= received.size()));
    }
    return 0;
}
