// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/clisource.h"
#include "tools/cli/commands.h"

#include <QJsonObject>

namespace cli {

namespace {

int runCompile(CliContext &context, const Arguments &parsed)
{
    if (parsed.positional.size() != 1)
        return context.usageError(QStringLiteral("compile takes one FILE"));

    const bool json = parsed.isSet(QStringLiteral("json"));
    const SourceCompilation compiled
        = compileSourceFile(context, parsed, parsed.positional.first(),
                            json ? ResultsText::Hidden : ResultsText::ToOutput);
    int status = compiled.status;
    if (status == kOk || status == kIllegalLines) {
        const QByteArray frame = compiled.image.frameBytes();
        if (parsed.options.contains(QStringLiteral("image"))
            && !context.writeFile(parsed.option(QStringLiteral("image")), frame))
            status = kUsage;
        else if (parsed.options.contains(QStringLiteral("log"))
                 && !context.writeFile(parsed.option(QStringLiteral("log")),
                                       compiler::transferLogLines(frame)))
            status = kUsage;
    }
    if (json && compiled.status != kUsage) {
        QJsonObject o = compilationJson(compiled);
        o.insert(QStringLiteral("command"), QStringLiteral("compile"));
        o.insert(QStringLiteral("status"), status);
        o.insert(QStringLiteral("image"),
                 compiled.result.finished
                     ? QJsonValue(QString::fromLatin1(compiled.image.frameBytes().toHex(' ')))
                     : QJsonValue());
        context.outJson(o);
    }
    return status;
}

} // namespace

const Command kCompileCommand {
    "compile",
    "FILE",
    "Compiles FILE as the desktop tool's Compile command does and prints the results text; "
    "every illegal line also goes to standard error as FILE:LINE: Illegal statement: TEXT.",
    {kInstrlistOption,
     {"image", "OUT", "Write the frame of the finished image to OUT."},
     {"log", "OUT", "Write the finished image's transfer log to OUT."},
     kJsonOption},
    runCompile,
};

} // namespace cli
