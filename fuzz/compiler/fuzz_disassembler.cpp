// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The disassembler on any received bytes: it reads only what is there, lists elements that start
// inside the code area, and ends at the first STOP.
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const compiler::InstructionTable table
        = compiler::InstructionTable::fromPairs({{QStringLiteral("NOP"), 0},
                                                 {QStringLiteral("LDK"), 11},
                                                 {QStringLiteral("NUM"), 110},
                                                 {QStringLiteral("STOP"), 115}});
    // exactly the bytes given, so that a read past them is caught
    const QByteArrayView received(reinterpret_cast<const char *>(data),
                                  static_cast<qsizetype>(size));
    const auto lines = compiler::disassemble(received, table);
    int last = -1;
    for (const compiler::DisassembledLine &line : lines) {
        if (line.position <= last || line.position < compiler::kCodeStart
            || line.position > compiler::kLastCodePosition)
            std::abort();
        if (line.kind == compiler::DisassembledLine::Kind::Instruction
            && line.code == compiler::frame::kStopCode && &line != &lines.back())
            std::abort();
        last = line.position;
    }
    (void)compiler::formatDownloadList(lines, QDateTime(), QLocale::c());
    return 0;
}
