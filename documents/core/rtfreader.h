// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"
#include "documents/core/rtfparser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace documents {

// Replaces the document's content with the rich text. The document's undo history is cleared,
// as loading a file clears it; its default font is kept for text that names no font or size.
RtfReadResult readRtf(QByteArrayView bytes, QTextDocument *document);
// Inserts the rich text at the cursor, in place of its selection, with its formatting, as one
// undo step. Every paragraph mark in the rich text is kept.
RtfReadResult readRtf(QByteArrayView bytes, QTextCursor &cursor);

// Rich-text source held as text, as the clipboard holds it: ASCII as it is and every other
// character as \uN, so that it reads as that character whatever code page the source names.
QByteArray rtfSourceBytes(QStringView text);

// The same reading without a text document (no Qt GUI objects are needed): the content as runs,
// or only its text exactly as QTextDocument::toPlainText() would give it after readRtf().
RtfReadResult readRtf(QByteArrayView bytes, RichText *runs);
QString readRtfPlainText(QByteArrayView bytes, RtfReadResult *result = nullptr);

} // namespace documents
