// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/instructiontable.h"
#include "compiler/core/sourcewords.h"

#include <vector>

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace compiler {

// Colours a source program as the compiler will read it: mnemonics, numbers and comments each
// in their colour, an unknown word (an illegal statement) underlined with a red wave, and the
// lines after the one that writes STOP greyed, since they are never compiled. It only changes
// how the text is drawn: the document's own formats, and so what is saved, copied or compiled,
// stay as they are. Each block is coloured on its own when it changes; a block whose STOP
// changes passes that on to the blocks after it.
class SourceHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SourceHighlighter(QTextDocument *document, InstructionTable table);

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

    InstructionTable m_table;
    std::vector<WordSpan> m_spans; // reused from block to block
};

} // namespace compiler
