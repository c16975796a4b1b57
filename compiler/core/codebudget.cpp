// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/codebudget.h"

#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

namespace compiler {

int measureCode(QStringView text, const InstructionTable &table)
{
    ProgramImage scratch;
    ImageBuilder builder(scratch);
    builder.start();
    DecodeState state;
    QString prepared;
    QString listing; // reused: only the bytes count here
    const QList<QStringView> lines = common::splitLines(text);
    for (const QStringView raw : lines) {
        if (state.stop || state.lineNumber == kMaxSourceLines || builder.writeIndex() >= kImageSize)
            break;
        state.illegal = false;
        state.faults.clear(); // only the bytes count here
        prepareLine(raw, prepared);
        listing.clear();
        DecodeLine(table, prepared, state, builder, u".", listing);
    }
    return builder.codeLength();
}

} // namespace compiler
