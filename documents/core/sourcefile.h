// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/textfile.h"
#include "documents/core/richtext.h"

#include <QByteArray>
#include <QString>

namespace documents {

// A source program file as Open reads it: rich text (a file beginning with "{\rtf") through the
// rich-text reader, anything else as plain text (UTF-8, else Windows-1252; CR LF, LF or CR).
struct SourceFile
{
    QString plainText; // what the document's toPlainText() gives: the text the compiler reads
    bool rich = false;
    bool damaged = false; // rich text that was damaged; what could be read is in plainText
    QString problem;
    // How a plain-text save should write the text back. A plain file keeps what it had; rich
    // text is written as a rich edit control saves plain text, with CR LF, in Windows-1252
    // when every character is in it and otherwise in UTF-8, so that nothing is lost.
    common::TextEncoding encoding = common::TextEncoding::Utf8;
    common::LineEnding lineEnding = common::LineEnding::Lf;
    bool byteOrderMark = false;
};

struct RtfReadResult;

// The text only, without a text document: for the compiler and the command-line tool. (Into a
// text document as Open reads it: documents/textdocument/sourcedocument.h.)
SourceFile readSourceFile(const QByteArray &bytes);

// What is known of a rich-text file whose text reads as plainText.
SourceFile richSourceFile(QString plainText, const RtfReadResult &result);

// The content as runs (plain text as one run that names no font), for writing it out as rich
// text without a document.
RichText readSourceFileRuns(const QByteArray &bytes, SourceFile *info = nullptr);

} // namespace documents
