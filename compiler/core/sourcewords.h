// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

#include <QStringView>

namespace compiler {

class InstructionTable;

// What the compiler makes of a word of a source line.
enum class WordKind {
    Mnemonic, // found in the instruction table: one code byte
    Number, // passes the numeric test: a number element
    Comment, // the word "%" and everything after it on the line
    Unknown, // neither: an illegal statement
    Stop, // the mnemonic whose code ends the program
};

// One word of a line, by its place in the text as written (before upper-casing).
struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    WordKind kind = WordKind::Unknown;
};

// The words of one source line as the compiler reads them (words split at spaces and tabs,
// upper-cased for the lookup, "%" standing alone starting a comment), appended to spans.
// Returns true when the line ends the program (it writes the STOP code); the words after STOP on
// that line are still classified, as they are still compiled. The line holds no line ends.
bool classifySourceLine(const InstructionTable &table, QStringView line,
                        std::vector<WordSpan> &spans);

} // namespace compiler
