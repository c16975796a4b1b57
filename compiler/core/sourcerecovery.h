// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

#include <QByteArrayView>
#include <QString>

namespace compiler {

class InstructionTable;

// A source program made from a program read back from the device, which compiles back to
// exactly the device's frame: one element a line, instructions as their mnemonics, numbers in
// the shortest decimal form that reads back to the same single. The words the device holds
// after STOP stand on STOP's line, since compiling ends with that line.
struct RecoveredSource
{
    // What no source can give, each with the position of the byte in the frame.
    struct Problem
    {
        int position = 0;
        QString what;
    };
    QString text; // lines ended by CR LF; empty when there are problems
    std::vector<Problem> problems;
    bool ok() const { return problems.empty(); }
    // "byte 12: ..." one problem a line.
    QString problemText() const;
};

// received: the frame as the device sent it (at least its length byte 2 and code).
RecoveredSource recoverSource(QByteArrayView received, const InstructionTable &table);

// The shortest decimal text that the compiler reads back as value, always with a point and an
// upper-case exponent when there is one ("1.0", "0.1", "-0.0", "1.0E+10", "3.4028235E+38");
// empty for infinities and NaN.
QString formatSourceNumber(float value);

} // namespace compiler
