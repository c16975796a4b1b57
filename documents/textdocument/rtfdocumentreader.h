// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/rtfparser.h"

#include <QByteArrayView>

class QTextCursor;
class QTextDocument;

namespace documents {

// The rich-text reader (documents/core/rtfreader.h) into Qt's text document. A text document
// takes at most 100000 lines: the rest is left out and reported as damage.

// Replaces the document's content with the rich text. The document's undo history is cleared,
// as loading a file clears it; its default font is kept for text that names no font or size.
RtfReadResult readRtf(QByteArrayView bytes, QTextDocument *document);
// Inserts the rich text at the cursor, in place of its selection, with its formatting, as one
// undo step. Every paragraph mark in the rich text is kept.
RtfReadResult readRtf(QByteArrayView bytes, QTextCursor &cursor);

} // namespace documents
