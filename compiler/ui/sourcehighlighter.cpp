// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/sourcehighlighter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

namespace compiler {

SourceHighlighter::SourceHighlighter(QTextDocument *document, InstructionTable table, bool enabled)
    : QSyntaxHighlighter(document), m_table(std::move(table)),
      m_enabled(enabled), m_wordFormats {formatFor(WordKind::Mnemonic), formatFor(WordKind::Number),
                                         formatFor(WordKind::Comment), formatFor(WordKind::Unknown),
                                         formatFor(WordKind::Stop)},
      m_notCompiled(notCompiledFormat())
{
    static_assert(int(WordKind::Mnemonic) == 0 && int(WordKind::Stop) == 4,
                  "m_wordFormats follows WordKind");
    setObjectName(QStringLiteral("SourceHighlighter"));
}

void SourceHighlighter::setEnabled(bool enabled)
{
    m_enabled = enabled;
    QTextDocument *doc = document();
    if (!doc)
        return;
    int state = -1;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        m_ranges.clear();
        if (m_enabled)
            state = colourBlock(block.text(), state, m_ranges);
        block.layout()->setFormats(m_ranges);
        block.setUserState(m_enabled ? state : -1);
    }
    // the text is laid out again once, with its new colours
    doc->markContentsDirty(0, doc->characterCount());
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
    if (!m_enabled)
        return;
    m_ranges.clear();
    setCurrentBlockState(colourBlock(text, previousBlockState(), m_ranges));
    for (const QTextLayout::FormatRange &range : std::as_const(m_ranges))
        setFormat(range.start, range.length, range.format);
}

int SourceHighlighter::colourBlock(QStringView text, int previousState,
                                   QList<QTextLayout::FormatRange> &ranges)
{
    const auto add = [&ranges](qsizetype start, qsizetype length, const QTextCharFormat &format) {
        if (length > 0)
            ranges.append({int(start), int(length), format});
    };
    if (previousState == kAfterStop) {
        add(0, text.size(), m_notCompiled);
        return kAfterStop;
    }
    // a block may hold several source lines, split by line breaks inside the paragraph
    qsizetype lineStart = 0;
    bool stopped = false;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QChar::LineSeparator, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (stopped) {
            add(lineStart, text.size() - lineStart, m_notCompiled);
            break;
        }
        m_spans.clear();
        stopped = classifySourceLine(m_table, text.sliced(lineStart, lineEnd - lineStart), m_spans);
        for (const WordSpan &span : m_spans)
            add(lineStart + span.start, span.length,
                m_wordFormats.at(static_cast<std::size_t>(span.kind)));
        lineStart = lineEnd + 1;
    }
    return stopped ? kAfterStop : kBeforeStop;
}

} // namespace compiler
