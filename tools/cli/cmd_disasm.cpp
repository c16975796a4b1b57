// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/sourcerecovery.h"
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
    const QString source = parsed.option(QStringLiteral("source"));
    if (!source.isEmpty())
        return writeRecoveredSource(context, *received, source, parsed);
    const compiler::InstructionTable table = context.loadInstructions(parsed);
    const auto lines = compiler::disassemble(*received, table);
    context.outText(
        compiler::formatDownloadList(lines, QDateTime::currentDateTime(), context.locale()));
    return kOk;
}

} // namespace

const OptionRow kSourceOption {"source", "OUT",
                               "Write the program as a source that compiles back to it "
                               "(status 7 when no source can give it)."};

int writeRecoveredSource(CliContext &context, const QByteArray &received, const QString &out,
                         const Arguments &args)
{
    const compiler::InstructionTable table = context.loadInstructions(args);
    const compiler::RecoveredSource recovered = compiler::recoverSource(received, table);
    if (!recovered.ok()) {
        for (const compiler::RecoveredSource::Problem &p : recovered.problems)
            context.errLine(QStringLiteral("qz300c: byte %1: %2").arg(p.position).arg(p.what));
        context.errLine(
            QStringLiteral("qz300c: no source gives this program; %1 not written").arg(out));
        return kNoSource;
    }
    return context.writeFile(out, recovered.text.toUtf8()) ? kOk : kUsage;
}

const Command kDisasmCommand {
    "disasm",
    "IMAGE",
    "Lists an image file (as compile --image writes it, or bytes received from the device) as "
    "the Download list shows it.",
    {kInstrlistOption, kSourceOption},
    runDisasm,
};

} // namespace cli
