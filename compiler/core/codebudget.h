// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QStringView>

namespace compiler {

class InstructionTable;

// The code bytes a compilation of text would write (the results' "Memory Usage"), also beyond
// the 241 the device holds, without a listing, a status text or the program image: the
// elements are written into a scratch image that is dropped. Decoding stops where the
// compilation stops (the line that writes STOP, line 32767) or once the work area is full.
int measureCode(QStringView text, const InstructionTable &table);

} // namespace compiler
