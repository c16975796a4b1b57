// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"

class QColor;
class QFont;
class QTextCharFormat;
class QTextDocument;

namespace documents {

// The colour of rich text as Qt's colour, and back (Qt's alpha left out).
QColor toQColor(const RtfColour &colour);
RtfColour fromQColor(const QColor &colour);

// The text document's formatting for a run read from rich text. Bold, italic, underline and
// strike are always set, on or off; family and size only when the rich text named them.
QTextCharFormat toTextCharFormat(const RtfCharFormat &format);

// The formatting that a run of the document shows, with what the format leaves open taken from
// the document's default font.
RtfCharFormat fromTextCharFormat(const QTextCharFormat &format, const QFont &defaultFont);

// A document's paragraphs as runs, separated by '\n' (none after the last paragraph).
RichText documentRuns(const QTextDocument &document);

} // namespace documents
