// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/sourcemap.h"

#include <vector>

#include <QByteArrayView>
#include <QLocale>
#include <QString>

namespace compiler {

class InstructionTable;
class ProgramImage;

// One line of the report on how the device's program differs from the compiled one.
struct VerifyReportLine
{
    int sourceLine = 0; // the source line it concerns; 0 for the frame's own bytes
    QString text;
};

// Every difference between a compiled frame and the one read back from the device:
//
//   Frame length: compiled 15 bytes, on the device 20 bytes
//   Header: compiled 10 02 FF 00, on the device 10 02 FF 01
//   Checksum: compiled 02 A5, on the device 02 A9
//   Line 3, "12.5" at byte 10: compiled 6E 00 00 48 41, on the device 6E 00 00 4C 41 = 1.275E+01
//   Line 4, "ADD" at byte 15: compiled 21, missing on the device; from here on the device's
//     program lies 1 byte earlier
//
// The code is compared element by element (an instruction byte, or a number's five bytes) as
// a shortest edit script, so an element inserted or dropped is one line and the shifted tail
// behind it is not reported again.
struct VerifyReport
{
    std::vector<VerifyReportLine> lines;
    bool same() const { return lines.empty(); }
    // The lines, each ended by CR LF.
    QString text() const;
};

// compiled: a finished image; map: its source map; received: the frame the device sent.
VerifyReport verifyReport(const ProgramImage &compiled, const SourceMap &map,
                          QByteArrayView received, const InstructionTable &table,
                          const QLocale &locale);

} // namespace compiler
