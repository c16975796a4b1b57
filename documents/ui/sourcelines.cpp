// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/sourcelines.h"

#include <QTextBlock>

namespace documents {

namespace {

bool endsLine(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

void SourceLineIndex::refresh(const QTextDocument *document)
{
    if (m_document == document && m_revision == document->revision())
        return;
    m_document = document;
    m_revision = document->revision();
    m_text = document->toRawText();
    m_lineBreaks = m_text.contains(QChar::LineSeparator);
}

SourceLineIndex::Place SourceLineIndex::placeOf(const QTextDocument *document, int position)
{
    refresh(document);
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return {};
    qsizetype lineStart = block.position();
    int line = block.blockNumber() + 1;
    if (m_lineBreaks) {
        // the breaks in earlier paragraphs and before the position in this one
        line = 1;
        lineStart = 0;
        const qsizetype end = std::min<qsizetype>(position, m_text.size());
        for (qsizetype i = 0; i < end; ++i) {
            if (endsLine(m_text.at(i))) {
                ++line;
                lineStart = i + 1;
            }
        }
    }
    return {line, int(position - lineStart) + 1};
}

int SourceLineIndex::startOf(const QTextDocument *document, int line)
{
    refresh(document);
    if (line < 1)
        return -1;
    if (!m_lineBreaks) {
        const QTextBlock block = document->findBlockByNumber(line - 1);
        return block.isValid() ? block.position() : -1;
    }
    int current = 1;
    for (qsizetype i = 0; i < m_text.size() && current < line; ++i) {
        if (endsLine(m_text.at(i))) {
            ++current;
            if (current == line)
                return int(i + 1);
        }
    }
    return current == line ? 0 : -1;
}

int SourceLineIndex::lineCount(const QTextDocument *document)
{
    refresh(document);
    if (!m_lineBreaks)
        return document->blockCount();
    return int(1 + std::count_if(m_text.cbegin(), m_text.cend(), endsLine));
}

} // namespace documents
