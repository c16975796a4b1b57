// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/sourcemap.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace common {
class StatusSink;
}

namespace compiler {

class ImageBuilder;
class InstructionTable;

// What one compilation carries from line to line besides the image being built (the write
// index and the running sum live in the ImageBuilder).
struct DecodeState
{
    int lineNumber = 0; // of the line decoded last; DecodeLine counts the next one first
    bool illegal = false; // a word of the current line is not in the table; cleared per line
    bool stop = false; // the STOP code has been written
    // When set, every element written is recorded here with its line, word and column.
    SourceMap *sourceMap = nullptr;
    // Where the prepared line starts in the source line (the leading spaces it lost).
    int lineIndent = 0;
};

// The fault texts an element writer puts on the status line.
inline constexpr QStringView kFaultOutOfRange = u"Subscript out of range"; // past the work area
inline constexpr QStringView kFaultOverflow = u"Overflow"; // a code outside 0 to 255
inline constexpr QStringView kFaultTypeMismatch = u"Type mismatch"; // a code that is no number

// A source line as the decoder sees it: upper case, without leading and trailing spaces, every
// tab a space.
// How many leading spaces prepareLine takes from the line.
int leadingSpaces(QStringView raw);
QString prepareLine(QStringView raw);
// The same into out, whose storage is reused from line to line.
void prepareLine(QStringView raw, QString &out);

// The numeric test: the word as a whole is a sign, digits with at most one decimal mark (point
// or comma) and digits, and an exponent (E or D, a sign, digits), at least one digit before the
// exponent ("1." and ".5" are numbers; "1E", "1.000,5" are not); or &H with hexadecimal digits,
// or &O with octal digits.
bool isNumberWord(QStringView word);

// The value of a word: its first comma read as a point, then as much from the start as forms a
// number (sign, digits, point, digits, E or D exponent) or an &H / &O form, read unsigned; the
// rest is ignored; nothing readable gives 0. Overflows give an infinity.
double readNumberValue(QStringView word);

// A numeric word as a number element, its value rounded to single; returns the value written.
// Nothing is written for an empty word. When the element does not fit in the work area the
// fault's text goes to status and 0 is returned, with the write index and the sum unchanged.
float DecodeNumber(QStringView word, ImageBuilder &image, common::StatusSink &status);

// Any other word as an instruction element: the first table entry with that mnemonic gives the
// code byte (STOP's 115 sets state.stop); a word not in the table sets state.illegal and writes
// nothing. Returns the mnemonic, the word when it is unknown, and an empty text for an empty
// word or a fault (the work area is full, or the entry's code is no byte), whose text then goes
// to status. Every call past an empty word sets the status text: the fault's, or an empty one.
QString DecodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                          ImageBuilder &image, common::StatusSink &status);

// One prepared line: counts it in state.lineNumber, encodes its words up to a "%" word, and
// returns its listing text: the number, ": ", then a space and the text of each word
// ("12:  LDK 2.5E+00", numbers in the locale's form; "12: " for a line without words).
QString DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                   ImageBuilder &image, common::StatusSink &status, const QLocale &locale);
// The same, appending the listing text to listing, numbers with the given decimal mark.
void DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                ImageBuilder &image, common::StatusSink &status, QStringView decimalMark,
                QString &listing);

} // namespace compiler
