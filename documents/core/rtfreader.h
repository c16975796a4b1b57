// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"
#include "documents/core/rtfparser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace documents {

// A text document in a window is laid out again as it grows, and Qt's layout slows down beyond
// all proportion past a few hundred thousand paragraphs (a window would freeze for minutes); no
// program comes near this many lines, so the rest of such a file is left out and reported.
inline constexpr qsizetype kMaxDocumentLines = 100'000;
// What is reported of a text cut at that many lines.
QString tooManyLinesProblem();
// Cuts plain text (lines ended by \n) after its first kMaxDocumentLines lines; true when it
// did. A line end after the last line kept is no further line.
bool keepFirstDocumentLines(QString &text);

// Rich-text source held as text, as the clipboard holds it: ASCII as it is and every other
// character as \uN, so that it reads as that character whatever code page the source names.
QByteArray rtfSourceBytes(QStringView text);

// Reading rich text without a text document (into one: documents/textdocument/
// rtfdocumentreader.h): the content as runs, or only its text exactly as
// QTextDocument::toPlainText() would give it after reading it into a document.
RtfReadResult readRtf(QByteArrayView bytes, RichText *runs);
QString readRtfPlainText(QByteArrayView bytes, RtfReadResult *result = nullptr);

} // namespace documents
