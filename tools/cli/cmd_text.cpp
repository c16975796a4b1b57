// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfwriter.h"
#include "documents/core/sourcefile.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

namespace cli {

namespace {

// The file of a one-argument command, or nullopt after a usage message.
std::optional<QByteArray> readOneFile(CliContext &context, const Arguments &parsed,
                                      const char *usage, QString *path)
{
    if (parsed.positional.size() != 1) {
        context.errLine(QStringLiteral("usage: qz300c ") + QString::fromUtf8(usage));
        return std::nullopt;
    }
    *path = parsed.positional.first();
    return context.readFile(*path);
}

void warnIfDamaged(CliContext &context, const QString &path, const documents::SourceFile &source)
{
    if (source.damaged)
        context.errLine(
            QStringLiteral("qz300c: warning: %1: damaged rich text, read as far as it goes: %2")
                .arg(path, source.problem));
}

int runText(CliContext &context, const Arguments &args)
{
    QString path;
    const auto bytes = readOneFile(context, args, "text FILE", &path);
    if (!bytes)
        return kUsage;
    const documents::SourceFile source = documents::readSourceFile(*bytes);
    warnIfDamaged(context, path, source);
    QString text = source.plainText;
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    context.out(text);
    return kOk;
}

int runRtf(CliContext &context, const Arguments &args)
{
    QString path;
    const auto bytes = readOneFile(context, args, "rtf FILE", &path);
    if (!bytes)
        return kUsage;
    documents::SourceFile source;
    const documents::RichText runs = documents::readSourceFileRuns(*bytes, &source);
    warnIfDamaged(context, path, source);
    context.out(QString::fromLatin1(documents::writeRtf(runs)));
    return kOk;
}

} // namespace

const Command kTextCommand {
    "text", "FILE",  "Prints the text of a source file as the desktop tool's Open reads it.",
    {},     runText,
};

const Command kRtfCommand {
    "rtf", "FILE", "Prints the rich text the desktop tool writes of a source file's content.",
    {},    runRtf,
};

} // namespace cli
