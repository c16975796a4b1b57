// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/textdocument/rtfdocumentreader.h"

#include "documents/core/rtfreader.h"
#include "documents/textdocument/richtextformat.h"

#include <functional>

#include <QSizeF>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace documents {

namespace {

// Inserts the runs at a cursor, up to the document's line limit.
class CursorSink final
{
public:
    explicit CursorSink(QTextCursor &cursor) : m_cursor(cursor) { }

    void operator()(const QString &text, const RtfCharFormat &format)
    {
        if (m_full)
            return;
        QStringView piece(text);
        const qsizetype breaks = piece.count(u'\n');
        if (m_breaks + breaks >= kMaxDocumentLines) {
            // keep the text up to the line end that would start one line too many
            qsizetype at = -1;
            for (qsizetype kept = m_breaks; kept < kMaxDocumentLines; ++kept)
                at = piece.indexOf(u'\n', at + 1);
            piece = piece.left(at);
            m_full = true;
        }
        m_breaks += breaks;
        if (piece.isEmpty())
            return;
        if (!m_valid || !(format == m_last)) {
            m_last = format;
            m_format = toTextCharFormat(format);
            m_valid = true;
        }
        m_cursor.insertText(piece.toString(), m_format);
    }

    // Notes a text cut short in the result, unless the input was damaged already.
    void report(RtfReadResult &result) const
    {
        if (!m_full || result.damaged)
            return;
        result.damaged = true;
        result.problem = tooManyLinesProblem();
    }

private:
    QTextCursor &m_cursor;
    RtfCharFormat m_last;
    QTextCharFormat m_format;
    bool m_valid = false;
    qsizetype m_breaks = 0;
    bool m_full = false;
};

} // namespace

RtfReadResult readRtf(QByteArrayView bytes, QTextDocument *document)
{
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // A document without a page size lays nothing out. Filled that way and given its page size
    // back, it is laid out once, from the top and a step at a time, as a text set afresh is.
    // Filled with its page size, it would lay the whole text out at the end of the edit, only
    // for a text box to throw that away when its scroll bar comes up and it sets the page size
    // again, and lay the text out a second time.
    const QSizeF pageSize = document->pageSize();
    document->setPageSize(QSizeF(0, 0));
    document->clear();
    QTextCursor cursor(document);
    // one edit: the highlighter sees the whole text once, at the end, rather than after every
    // run of text
    cursor.beginEditBlock();
    CursorSink sink(cursor);
    RtfReadResult result = rtf::parseRtf(bytes, std::ref(sink), rtf::FinalParagraph::Drop);
    sink.report(result);
    cursor.endEditBlock();
    document->setPageSize(pageSize);
    document->setUndoRedoEnabled(undo);
    return result;
}

RtfReadResult readRtf(QByteArrayView bytes, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    CursorSink sink(cursor);
    RtfReadResult result = rtf::parseRtf(bytes, std::ref(sink), rtf::FinalParagraph::Keep);
    sink.report(result);
    cursor.endEditBlock();
    return result;
}

} // namespace documents
