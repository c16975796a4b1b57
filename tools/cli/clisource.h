// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/compiler.h"
#include "compiler/core/programimage.h"

#include <utility>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace cli {

class CliContext;
struct Arguments;

// A source file's plain text as the Compile command sees a document: the bytes read as UTF-8
// when they are valid UTF-8, otherwise as Windows-1252.
QString sourceText(const QByteArray &bytes);

// What compiling a source file came to.
struct SourceCompilation
{
    // kOk: image holds the finished program; kIllegalLines: finished, but lines were illegal;
    // kFailed: not finished; kUsage: FILE unreadable
    int status = 0;
    compiler::CompileResult result;
    compiler::ProgramImage image;
    QString path;
    // every illegal line: its number and the line as written
    std::vector<std::pair<int, QString>> illegalLines;
    QStringList messages; // the boxes the command shows, one text each
};

// The compilation as a part of a JSON result: the file, whether it finished, the memory
// usage, the illegal lines, the messages and the results text as lines.
QJsonObject compilationJson(const SourceCompilation &compilation);

// Where the results text goes: to standard output (the compile command), or nowhere (a
// transfer).
enum class ResultsText { ToOutput, Hidden };

// Compiles FILE with the instruction list of --instrlist as the Compile command compiles the
// active document (the file's full path standing as the window's caption), then writes the
// results as asked. Every illegal line goes to standard error as "FILE:LINE: Illegal
// statement: " and the line as written (the form editors jump from), then the messages the
// command shows, one line each.
SourceCompilation compileSourceFile(CliContext &context, const Arguments &args, const QString &path,
                                    ResultsText results);

} // namespace cli
