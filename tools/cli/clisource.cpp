// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clisource.h"

#include "common/textfile.h"
#include "compiler/core/instructiontable.h"
#include "documents/core/sourcefile.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

namespace cli {

QString sourceText(const QByteArray &bytes)
{
    return documents::readSourceFile(bytes).plainText;
}

SourceCompilation compileSourceFile(CliContext &context, const Arguments &args, const QString &path,
                                    ResultsText results)
{
    SourceCompilation compilation;
    compilation.path = path;
    const std::optional<QByteArray> bytes = context.readFile(path);
    if (!bytes) {
        compilation.status = kUsage;
        return compilation;
    }
    const compiler::InstructionTable table = context.loadInstructions(args);

    compiler::CompileInput input;
    input.caption = QFileInfo(path).absoluteFilePath(); // a document window's caption
    input.text = sourceText(*bytes);
    input.locale = context.locale();
    input.now = QDateTime::currentDateTime();
    compilation.result = compiler::CompileFile(input, table, compilation.image);

    const compiler::CompileResult &result = compilation.result;
    // the element writers' faults as the status bar shows them: a repeated one is counted
    for (const compiler::FaultRun &run : result.faults)
        context.setStatusText(compiler::faultText(run.fault).toString(), run.count);
    bool illegal = false;
    if (result.started) {
        if (results == ResultsText::ToOutput)
            context.outText(result.resultsText);
        QList<QStringView> lines; // the lines as written, once an illegal one needs them
        for (const compiler::ListingLine &line : result.listing) {
            if (!line.illegal)
                continue;
            if (!illegal)
                lines = common::splitLines(input.text);
            illegal = true;
            const qsizetype index = line.lineNumber - 1;
            const QStringView written
                = index >= 0 && index < lines.size() ? lines.at(index).trimmed() : QStringView();
            compilation.illegalLines.emplace_back(line.lineNumber, written.toString());
            context.errLine(QStringLiteral("%1:%2: Illegal statement: %3")
                                .arg(path)
                                .arg(line.lineNumber)
                                .arg(written));
        }
    }
    for (const common::MessageId id : result.messages) {
        compilation.messages << common::message(id).text;
        for (const QString &line : common::message(id).text.split(u'\n'))
            context.errLine(line);
    }
    compilation.status = !result.finished ? kFailed : illegal ? kIllegalLines : kOk;
    return compilation;
}

QJsonObject compilationJson(const SourceCompilation &compilation)
{
    QJsonObject o;
    o.insert(QStringLiteral("file"), compilation.path);
    o.insert(QStringLiteral("finished"), compilation.result.finished);
    o.insert(QStringLiteral("memoryUsage"), compilation.result.memoryUsage);
    QJsonArray illegal;
    for (const auto &[number, text] : compilation.illegalLines)
        illegal.append(
            QJsonObject {{QStringLiteral("line"), number}, {QStringLiteral("text"), text}});
    o.insert(QStringLiteral("illegalLines"), illegal);
    o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(compilation.messages));
    QString results = compilation.result.resultsText;
    results.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    o.insert(QStringLiteral("results"),
             compilation.result.started
                 ? QJsonValue(QJsonArray::fromStringList(results.split(u'\n')))
                 : QJsonValue());
    return o;
}

} // namespace cli
