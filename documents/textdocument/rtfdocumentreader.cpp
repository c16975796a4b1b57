// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/textdocument/rtfdocumentreader.h"

#include "documents/core/rtfreader.h"
#include "documents/textdocument/richtextformat.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
        const QTextCharFormat &made = textFormat(format);
        if (piece.size() == text.size())
            m_cursor.insertText(text, made);
        else
            m_cursor.insertText(piece.toString(), made);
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
    // The text document's format for a run's, made once for each of the first few formats met:
    // a file's runs take turns among a handful, and a format made once is hashed once.
    const QTextCharFormat &textFormat(const RtfCharFormat &format)
    {
        for (const auto &[rtf, made] : m_made) {
            if (rtf == format)
                return made;
        }
        if (m_made.size() < kMadeFormats) {
            m_made.emplace_back(format, toTextCharFormat(format));
            return m_made.back().second;
        }
        if (!m_otherSource || !(*m_otherSource == format)) {
            m_otherSource = format;
            m_other = toTextCharFormat(format);
        }
        return m_other;
    }

    static constexpr std::size_t kMadeFormats = 16;
    QTextCursor &m_cursor;
    std::vector<std::pair<RtfCharFormat, QTextCharFormat>> m_made;
    std::optional<RtfCharFormat> m_otherSource; // past those, the last one made
    QTextCharFormat m_other;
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
