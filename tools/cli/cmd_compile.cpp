// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/clisource.h"
#include "tools/cli/commands.h"

namespace cli {

namespace {

int runCompile(CliContext &context, const Arguments &parsed)
{
    if (parsed.positional.size() != 1)
        return context.usageError(QStringLiteral("compile takes one FILE"));

    const SourceCompilation compiled
        = compileSourceFile(context, parsed, parsed.positional.first(), ResultsText::ToOutput);
    if (compiled.status != kOk && compiled.status != kIllegalLines)
        return compiled.status;

    const QByteArray frame = compiled.image.frameBytes();
    if (parsed.options.contains(QStringLiteral("image"))
        && !context.writeFile(parsed.option(QStringLiteral("image")), frame))
        return kUsage;
    if (parsed.options.contains(QStringLiteral("log"))
        && !context.writeFile(parsed.option(QStringLiteral("log")),
                              compiler::transferLogLines(frame)))
        return kUsage;
    return compiled.status;
}

} // namespace

const Command kCompileCommand {
    "compile",
    "FILE",
    "Compiles FILE as the desktop tool's Compile command does and prints the results text; "
    "every illegal line also goes to standard error as FILE:LINE: Illegal statement: TEXT.",
    {kInstrlistOption,
     {"image", "OUT", "Write the frame of the finished image to OUT."},
     {"log", "OUT", "Write the finished image's transfer log to OUT."}},
    runCompile,
};

} // namespace cli
