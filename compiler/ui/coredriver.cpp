// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/coredriver.h"

#include "compiler/core/compiler.h"

#include <QDateTime>
#include <QLocale>

namespace compiler {

CompileDriver makeCoreCompileDriver(const InstructionTable &table, ProgramImage &image,
                                    common::StatusSink &status)
{
    return [&table, &image, &status](const QString &text, const QString &caption) {
        CompileInput input;
        input.caption = caption;
        input.text = text;
        input.locale = QLocale::system();
        input.now = QDateTime::currentDateTime();
        const CompileResult result = CompileFile(input, table, image, status);
        CompileOutcome outcome;
        for (const common::MessageId id : result.messages)
            outcome.messages.append(id);
        if (result.started)
            outcome.resultsText = result.resultsText;
        outcome.errors = result.errors;
        outcome.finished = result.finished;
        return outcome;
    };
}

} // namespace compiler
