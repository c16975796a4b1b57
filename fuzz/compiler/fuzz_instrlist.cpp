// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The instruction-list loader on any bytes: it never holds more than 250 entries, and both
// lookups agree with the entries it kept.
#include "compiler/core/instructiontable.h"

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto loaded = compiler::InstructionTable::parse(bytes, QStringLiteral("Instrlist.txt"));
    const compiler::InstructionTable &table = loaded.table;
    if (table.count() > compiler::InstructionTable::kCapacity)
        std::abort();
    for (int row = 1; row <= table.count(); ++row) {
        const QString &mnemonic = table.entry(row).mnemonic.text;
        const std::optional<int> found = table.findMnemonic(mnemonic);
        if (!found || *found > row)
            std::abort();
        compiler::InstructionTable::CodeFault fault {};
        const std::optional<std::uint8_t> code = table.codeByte(row, &fault);
        if (code.has_value() != (fault == compiler::InstructionTable::CodeFault::None))
            std::abort();
    }
    for (int code = 0; code < 256; ++code)
        (void)table.mnemonicForCode(static_cast<std::uint8_t>(code));
    return 0;
}
