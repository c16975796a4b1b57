// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The read exchange against whatever a device returns, then what Compare, the number reader and
// Get's disassembly do with the received image: 265 bytes or more are taken whole, fewer never,
// and nothing reads outside what came.

#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "fuzz/fuzzcheck.h"
#include "link/core/transfersession.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using fuzzing::check;

using namespace devicelink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TransferSession session = TransferSession::readPrg();
    session.start();
    QByteArray fed;
    std::optional<TransferResult> result;
    std::size_t p = 0;
    while (p < size && !result) {
        const std::size_t n = std::min<std::size_t>(1 + data[p] % 300, size - p);
        const QByteArrayView piece(reinterpret_cast<const char *>(data + p),
                                   static_cast<qsizetype>(n));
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

    // Get lists what came: from a copy of exactly the received size, so a read past it shows
    static const compiler::InstructionTable table = compiler::InstructionTable::fromPairs(
        {{QStringLiteral("LDK"), 11}, {QStringLiteral("ADD"), 20}, {QStringLiteral("STOP"), 115}});
    const auto copy = std::make_unique<char[]>(static_cast<std::size_t>(received.size()));
    std::memcpy(copy.get(), received.constData(), static_cast<std::size_t>(received.size()));
    const auto lines = compiler::disassemble(QByteArrayView(copy.get(), received.size()), table);
    int last = -1;
    for (const compiler::DisassembledLine &line : lines) {
        check(line.position > last && line.position >= compiler::kCodeStart
              && line.position <= compiler::kLastCodePosition);
        if (line.kind == compiler::DisassembledLine::Kind::Number)
            check(line.position + 4 < received.size());
        last = line.position;
    }
    const QString listing
        = compiler::formatDownloadList(lines, QDateTime(), QLocale(QLocale::Italian));
    check(listing.count(QStringLiteral("\r\n")) == qsizetype(lines.size()) + 1);
    return 0;
}
