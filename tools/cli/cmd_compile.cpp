// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "documents/core/sourcefile.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "link/core/transferlog.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QDateTime>
#include <QFileInfo>

namespace cli {

namespace {

// The document's plain text as the Compile command sees it: rich text through the reader,
// anything else as plain text, as Open reads it.
QString sourceText(const QByteArray &bytes)
{
    return documents::readSourceFile(bytes).plainText;
}

} // namespace

int runCompile(CliContext &context, const QStringList &args)
{
    const Arguments parsed = parseArguments(
        args, {QStringLiteral("instrlist"), QStringLiteral("image"), QStringLiteral("log")});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1)
        return context.usageError(parsed.error.isEmpty() ? QStringLiteral("compile takes one FILE")
                                                         : parsed.error);

    const QString path = parsed.positional.first();
    const std::optional<QByteArray> bytes = context.readFile(path);
    if (!bytes)
        return kUsage;
    const compiler::InstructionTable table = context.loadInstructions(parsed);

    compiler::CompileInput input;
    input.caption = QFileInfo(path).absoluteFilePath(); // a document window's caption
    input.text = sourceText(*bytes);
    input.locale = context.locale();
    input.now = QDateTime::currentDateTime();
    compiler::ProgramImage image;
    const compiler::CompileResult result = compiler::CompileFile(input, table, image, context);

    if (result.started)
        context.outText(result.resultsText);
    for (const common::MessageId id : result.messages)
        context.errLine(common::message(id).text);
    if (!result.finished)
        return kFailed;

    const QByteArray frame = image.frameBytes();
    if (parsed.options.contains(QStringLiteral("image"))
        && !context.writeFile(parsed.option(QStringLiteral("image")), frame))
        return kUsage;
    if (parsed.options.contains(QStringLiteral("log"))
        && !context.writeFile(parsed.option(QStringLiteral("log")),
                              devicelink::transferLogLines(frame)))
        return kUsage;
    return kOk;
}

} // namespace cli
