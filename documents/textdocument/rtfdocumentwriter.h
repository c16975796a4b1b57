// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

namespace documents {

// The rich-text writer (documents/core/rtfwriter.h) on Qt's text document.

// A whole document: what its formats leave open is written as its default font.
QByteArray writeRtf(const QTextDocument *document);
// A fragment carries no default font: what its formats leave open is written as the documents'
// font, "Lucida Console" at 10 points.
QByteArray writeRtf(const QTextDocumentFragment &fragment);
// The same with what the formats leave open in the given family at 10 points: the font of the
// text box the fragment comes from.
QByteArray writeRtf(const QTextDocumentFragment &fragment, const QString &defaultFamily);
// The selection of a cursor, with what its formats leave open taken from its document.
QByteArray writeRtf(const QTextCursor &selection);

} // namespace documents
