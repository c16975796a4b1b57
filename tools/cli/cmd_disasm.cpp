// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QDateTime>

namespace cli {

namespace {

int runDisasm(CliContext &context, const Arguments &parsed)
{
    if (parsed.positional.size() != 1)
        return context.usageError(QStringLiteral("disasm takes one IMAGE"));

    const std::optional<QByteArray> received = context.readFile(parsed.positional.first());
    if (!received)
        return kUsage;
    const compiler::InstructionTable table = context.loadInstructions(parsed);
    const auto lines = compiler::disassemble(*received, table);
    context.outText(
        compiler::formatDownloadList(lines, QDateTime::currentDateTime(), context.locale()));
    return kOk;
}

} // namespace

const Command kDisasmCommand {
    "disasm",
    "IMAGE",
    "Lists an image file (as compile --image writes it, or bytes received from the device) as "
    "the Download list shows it.",
    {kInstrlistOption},
    runDisasm,
};

} // namespace cli
