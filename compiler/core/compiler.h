// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/messages.h"
#include "compiler/core/sourceline.h"
#include "compiler/core/sourcemap.h"

#include <optional>
#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace compiler {

class InstructionTable;
class ProgramImage;

// What the Compile command hands to the driver.
struct CompileInput
{
    // The caption of the active child window; nothing when no child window is open. Captions
    // starting with "Compiled list" or "Download list" are results and disassemblies, which
    // are never compiled.
    std::optional<QString> caption;
    // The window's plain text; its lines are the text split at CR LF, LF or CR.
    QString text;
    // Numbers of the listing and the stamp of the results header follow this locale.
    QLocale locale;
    QDateTime now;
};

struct CompileResult
{
    static constexpr int kMaxErrors = 500;

    // The message boxes to show, in order (at most one today).
    std::vector<common::MessageId> messages;
    // The compilation got past its checks: the results window takes resultsCaption and
    // resultsText, and the image's byte 2 was cleared. False: nothing changed anywhere.
    bool started = false;
    // "Compiled list -> " and the compiled window's caption.
    QString resultsCaption;
    // CR LF separated: the stamp and "  QZ300 compiler results", an empty line, the listing
    // (illegal lines followed by "  Illegal statement"), an empty line, "Memory  Usage:  N bytes."
    QString resultsText;
    // Every line decoded, up to the one that wrote STOP.
    std::vector<ListingLine> listing;
    // The text of a span of resultsText (a listing line, an error).
    QStringView text(TextSpan span) const
    {
        return QStringView(resultsText).sliced(span.start, span.length);
    }
    // The first 500 illegal lines as the results text shows them: the error list.
    QStringList errors;
    // Every element written, with the line and word it came from (also past the size limit).
    SourceMap sourceMap;
    // Code bytes written (the write index less 5), also when beyond the limit.
    int memoryUsage = 0;
    // The image holds the compiled program (byte 2 = its length): the transfer log is due.
    bool finished = false;
    // The status bar text the element writers left: the last instruction word's fault, or
    // empty; a number's fault when no instruction word followed it. Nothing when no word set it.
    std::optional<QString> statusText;
    // Every fault of the element writers, in order, a run of the same fault as one entry
    // (faultText gives "Subscript out of range" …).
    std::vector<FaultRun> faults;
};

// Compiles the text into image, as the Compile command does. Refusals (no window, a results or
// disassembly window, an empty text) leave the image as it was. Otherwise the header is
// written with byte 2 at 0, and the image is finished only when STOP is written within 241
// code bytes. The element writers' faults come back in statusText and faults. A program that
// reaches line 32768 without STOP is refused with SourceTooLong and not finished.
CompileResult CompileFile(const CompileInput &input, const InstructionTable &table,
                          ProgramImage &image);

} // namespace compiler
