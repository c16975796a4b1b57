// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdint>
#include <vector>

#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace compiler {

class InstructionTable;

// One element of a program read back from the device.
struct DisassembledLine
{
    enum class Kind { Number, Instruction };
    Kind kind = Kind::Instruction;
    int position = 0; // index of the element's first byte in the received bytes
    float value = 0; // Number: the single of the four bytes after the marker
    std::uint8_t code = 0; // Instruction: the code byte
    QString mnemonic; // Instruction: the first table entry with that code

    // The line of the "Download list": the number in the listing's form, or the mnemonic.
    QString text(const QLocale &locale) const;
};

// The last position an element may start at: the code of a finished image ends there
// (241 code bytes from index 5).
inline constexpr int kLastCodePosition = 245;

// The elements of a received image, from index 5 up to and including the first STOP byte (115).
// A byte 110 opens a number element (the four bytes after it are data); any other byte is an
// instruction, listed when the table knows its code and skipped silently otherwise. The scan
// covers positions 5 to 245 and never reads past the bytes received: a number element whose four
// bytes are not all there ends it.
std::vector<DisassembledLine> disassemble(QByteArrayView received, const InstructionTable &table);

// The "Download list" text: the stamp and "  Disassemblato", then one line per element, every
// line ended by CR LF.
QString formatDownloadList(const std::vector<DisassembledLine> &lines, const QDateTime &now,
                           const QLocale &locale);

} // namespace compiler
