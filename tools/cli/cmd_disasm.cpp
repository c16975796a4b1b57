// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QDateTime>

namespace cli {

int runDisasm(CliContext &context, const QStringList &args)
{
    const Arguments parsed = parseArguments(args, {QStringLiteral("instrlist")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1)
        return context.usageError(parsed.error.isEmpty() ? QStringLiteral("disasm takes one IMAGE")
                                                         : parsed.error);

    const std::optional<QByteArray> received = context.readFile(parsed.positional.first());
    if (!received)
        return kUsage;
    const compiler::InstructionTable table = context.loadInstructions(parsed);
    const auto lines = compiler::disassemble(*received, table);
    context.outText(
        compiler::formatDownloadList(lines, QDateTime::currentDateTime(), context.locale()));
    return kOk;
}

} // namespace cli
