// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

namespace documents {

// The rich text of a whole document or of a selection, in the form a Windows rich edit control
// writes: {\rtf1\ansi\ansicpg1252\deff0 … with font and colour tables. A whole document ends
// with a paragraph mark; a selection has one only where it holds a paragraph end.
QByteArray writeRtf(const QTextDocument *document);
// A fragment carries no default font: what its formats leave open is written as the documents'
// font, "Lucida Console" at 10 points.
QByteArray writeRtf(const QTextDocumentFragment &fragment);
// The same with what the formats leave open in the given family at 10 points: the font of the
// text box the fragment comes from.
QByteArray writeRtf(const QTextDocumentFragment &fragment, const QString &defaultFamily);
// The selection of a cursor, with what its formats leave open taken from its document.
QByteArray writeRtf(const QTextCursor &selection);

// The documents' font, which heads the font table unless a writer is given another.
inline QString documentFontFamily()
{
    return QStringLiteral("Lucida Console");
}

struct RtfWriteOptions
{
    QString defaultFamily = documentFontFamily(); // for runs that name no family
    int defaultHalfPoints = 20; // for runs that give no size
    bool wholeDocument = true; // false: a selection, without the closing paragraph mark
};

// The same writer on runs, without a text document.
QByteArray writeRtf(const RichText &text, const RtfWriteOptions &options = {});

} // namespace documents
