// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/sourcehighlighter.h"

#include <QColor>
#include <QFont>

namespace compiler {

SourceHighlighter::SourceHighlighter(QTextDocument *document, InstructionTable table)
    : QSyntaxHighlighter(document), m_table(std::move(table))
{
    setObjectName(QStringLiteral("SourceHighlighter"));
}

QTextCharFormat SourceHighlighter::formatFor(WordKind kind)
{
    QTextCharFormat format;
    switch (kind) {
    case WordKind::Mnemonic:
        format.setForeground(QColor(0x00, 0x33, 0x99));
        break;
    case WordKind::Stop:
        format.setForeground(QColor(0x80, 0x00, 0x80));
        break;
    case WordKind::Number:
        format.setForeground(QColor(0x00, 0x70, 0x40));
        break;
    case WordKind::Comment:
        format.setForeground(QColor(0x70, 0x70, 0x70));
        format.setFontItalic(true);
        break;
    case WordKind::Unknown:
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(QColor(0xE0, 0x00, 0x00));
        break;
    }
    return format;
}

QTextCharFormat SourceHighlighter::notCompiledFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0x99, 0x99, 0x99));
    return format;
}

void SourceHighlighter::highlightBlock(const QString &text)
{
    if (previousBlockState() == kAfterStop) {
        if (!text.isEmpty())
            setFormat(0, int(text.size()), notCompiledFormat());
        setCurrentBlockState(kAfterStop);
        return;
    }
    // a block may hold several source lines, split by line breaks inside the paragraph
    const QStringView block(text);
    qsizetype lineStart = 0;
    bool stopped = false;
    while (lineStart <= block.size()) {
        qsizetype lineEnd = block.indexOf(QChar::LineSeparator, lineStart);
        if (lineEnd < 0)
            lineEnd = block.size();
        if (stopped) {
            setFormat(int(lineStart), int(block.size() - lineStart), notCompiledFormat());
            break;
        }
        m_spans.clear();
        stopped
            = classifySourceLine(m_table, block.sliced(lineStart, lineEnd - lineStart), m_spans);
        for (const WordSpan &span : m_spans)
            setFormat(int(lineStart + span.start), int(span.length), formatFor(span.kind));
        lineStart = lineEnd + 1;
    }
    setCurrentBlockState(stopped ? kAfterStop : kBeforeStop);
}

} // namespace compiler
