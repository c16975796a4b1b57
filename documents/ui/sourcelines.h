// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QPointer>
#include <QString>
#include <QTextDocument>

namespace documents {

// A document's lines as the compiler counts them (and as its listing numbers them): every
// paragraph ends a line, and so does a line break inside a paragraph. Numbers start at 1.
// The text is looked at again only after the document changed.
class SourceLineIndex
{
public:
    struct Place
    {
        int line = 1;
        int column = 1;
    };

    // The line and column of a cursor position.
    Place placeOf(const QTextDocument *document, int position);
    // The position where a line starts; -1 when the document has fewer lines.
    int startOf(const QTextDocument *document, int line);
    int lineCount(const QTextDocument *document);

private:
    void refresh(const QTextDocument *document);

    QPointer<const QTextDocument> m_document;
    int m_revision = -1;
    QString m_text; // the document's characters, one per cursor position
    bool m_lineBreaks = false; // a line break inside some paragraph
};

} // namespace documents
