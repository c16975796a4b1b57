// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArrayView>

namespace documents::rtf {

class DamageReport;

// One lexical piece of rich text.
struct Token
{
    enum class Kind : unsigned char {
        End, // no more input
        GroupStart, // {
        GroupEnd, // }
        Word, // \name or \nameN; bytes holds the name
        // \ followed by one non-letter (\\ \{ \} \~ \* …); before a line end it is '\n'
        Symbol,
        Hex, // \'hh; value holds the byte
        Text, // a run of plain bytes (never braces, backslashes, line ends or NUL)
        Binary, // the data of \binN; bytes holds it
    };
    Kind kind = Kind::End;
    QByteArrayView bytes;
    int value = 0; // Word: the parameter (0 without one); Hex: the byte; Symbol: the character
    bool hasParameter = false;
    bool unusable = false; // a Word of absurd length: noted as damage, to be ignored
    qsizetype offset = 0; // where the token starts
};

// Cuts rich text into tokens, one call at a time, in constant memory whatever the input.
// Faults of the lexical kind (a truncated escape, a parameter out of range, a \bin longer than
// the input, NUL bytes) are noted in the report and the tokenizer goes on.
class Tokenizer
{
public:
    Tokenizer(QByteArrayView input, DamageReport &damage);

    Token next();
    qsizetype position() const { return m_pos; }
    QByteArrayView rest() const { return m_input.sliced(m_pos); }

    // RTF limits a control word to 32 letters.
    static constexpr qsizetype kMaxWordLength = 32;

private:
    Token controlWord(qsizetype start);
    Token hexEscape(qsizetype start);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
    DamageReport &m_damage;
};

} // namespace documents::rtf
