// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/disassembler.h"

#include "compiler/core/instructiontable.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/programimage.h"

namespace compiler {

namespace {

// Each helper reads the element at p, appends its line if it has one, and returns the
// position of the next element, or -1 when the element cannot be read whole.
int numberElement(QByteArrayView received, int p, std::vector<DisassembledLine> &out)
{
    const std::optional<float> value = PackSng(received, p + 1);
    if (!value)
        return -1;
    DisassembledLine line;
    line.kind = DisassembledLine::Kind::Number;
    line.position = p;
    line.value = *value;
    out.push_back(std::move(line));
    return p + 5;
}

int instructionElement(std::uint8_t code, const InstructionTable &table, int p,
                       std::vector<DisassembledLine> &out)
{
    if (std::optional<QString> mnemonic = table.mnemonicForCode(code)) {
        DisassembledLine line;
        line.kind = DisassembledLine::Kind::Instruction;
        line.position = p;
        line.code = code;
        line.mnemonic = std::move(*mnemonic);
        out.push_back(std::move(line));
    }
    return p + 1;
}

} // namespace

QString DisassembledLine::text(const QLocale &locale) const
{
    return kind == Kind::Number ? formatNumber(value, locale) : mnemonic;
}

std::vector<DisassembledLine> disassemble(QByteArrayView received, const InstructionTable &table)
{
    std::vector<DisassembledLine> lines;
    int p = kCodeStart;
    while (p <= kLastCodePosition && p < received.size()) {
        const auto byte = static_cast<std::uint8_t>(received[p]);
        if (byte == frame::kNumberMarker) {
            p = numberElement(received, p, lines);
            if (p < 0)
                break;
            continue;
        }
        p = instructionElement(byte, table, p, lines);
        if (byte == frame::kStopCode)
            break;
    }
    return lines;
}

QString formatDownloadList(const std::vector<DisassembledLine> &lines, const QDateTime &now,
                           const QLocale &locale)
{
    QString text = formatStamp(now, locale) + QStringLiteral("  Disassemblato\r\n");
    for (const DisassembledLine &line : lines) {
        text += line.text(locale);
        text += u"\r\n";
    }
    return text;
}

} // namespace compiler
