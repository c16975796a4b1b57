// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/clisource.h"
#include "tools/cli/commands.h"

namespace cli {

int runCompile(CliContext &context, const QStringList &args)
{
    const Arguments parsed = parseArguments(
        args, {QStringLiteral("instrlist"), QStringLiteral("image"), QStringLiteral("log")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1)
        return context.usageError(parsed.error.isEmpty() ? QStringLiteral("compile takes one FILE")
                                                         : parsed.error);

    const SourceCompilation compiled
        = compileSourceFile(context, parsed, parsed.positional.first(), ResultsText::ToOutput);
    if (compiled.status != kOk)
        return compiled.status;

    const QByteArray frame = compiled.image.frameBytes();
    if (parsed.options.contains(QStringLiteral("image"))
        && !context.writeFile(parsed.option(QStringLiteral("image")), frame))
        return kUsage;
    if (parsed.options.contains(QStringLiteral("log"))
        && !context.writeFile(parsed.option(QStringLiteral("log")),
                              compiler::transferLogLines(frame)))
        return kUsage;
    return kOk;
}

} // namespace cli
