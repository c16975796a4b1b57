// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/instructiontable.h"
#include "compiler/core/sourcewords.h"

#include <array>
#include <vector>

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextLayout>

namespace compiler {

// Colours a source program as the compiler will read it: mnemonics, numbers and comments each
// in their colour, an unknown word (an illegal statement) underlined with a red wave, and the
// lines after the one that writes STOP greyed, since they are never compiled. It only changes
// how the text is drawn: the document's own formats, and so what is saved, copied or compiled,
// stay as they are. Each block is coloured on its own when it changes; a block whose STOP
// changes passes that on to the blocks after it.
//
// Give a document its highlighter while it is still empty (when its window is made): text put
// into it later is coloured as part of that edit, in one pass. A text box lays its whole text
// out again for every block coloured outside an edit, so colouring a long text afresh that way
// takes time that grows with the square of its length; setEnabled() colours every block in one
// pass instead.
class SourceHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SourceHighlighter(QTextDocument *document, InstructionTable table, bool enabled = true);

    // Switches the colouring on or off, recolouring the whole text in one pass.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The format a word of that kind is drawn with.
    static QTextCharFormat formatFor(WordKind kind);
    // The format of the text after the end of the program.
    static QTextCharFormat notCompiledFormat();

protected:
    void highlightBlock(const QString &text) override;

private:
    // block states: whether the program ended before the block
    static constexpr int kBeforeStop = 0;
    static constexpr int kAfterStop = 1;

    // The ranges of one block of text, given the state of the block before; returns its state.
    int colourBlock(QStringView text, int previousState, QList<QTextLayout::FormatRange> &ranges);

    InstructionTable m_table;
    bool m_enabled = true;
    QList<QTextLayout::FormatRange> m_ranges; // reused from block to block
    std::vector<WordSpan> m_spans; // reused from block to block
    // the formats, made once: ranges share them, and equal ranges compare by their data alone
    std::array<QTextCharFormat, 5> m_wordFormats;
    QTextCharFormat m_notCompiled;
};

} // namespace compiler
