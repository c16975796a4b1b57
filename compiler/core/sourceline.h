// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/sourcemap.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringView>

namespace compiler {

// The highest line number a source line can have; a program that needs more is refused.
inline constexpr int kMaxSourceLines = 32767;

// A stretch of the results text, in characters from its start.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// One line of the listing: where DecodeLine's text for it stands in the results text.
struct ListingLine
{
    int lineNumber = 0;
    bool illegal = false; // a word of the line is not in the instruction table
    TextSpan span; // "12:  LDK 2.5E+00", without the illegal mark
    // The line as the results text shows it: with "  Illegal statement" when illegal.
    TextSpan shownSpan() const;
};

class ImageBuilder;
class InstructionTable;
class ListingWriter;

// What an element writer leaves on the status line.
enum class DecodeFault : std::uint8_t {
    None, // the status text is cleared
    OutOfRange, // past the work area
    Overflow, // a code outside 0 to 255
    TypeMismatch, // a code that is no number
};

// "Subscript out of range", "Overflow", "Type mismatch"; empty for None.
QStringView faultText(DecodeFault fault);

// Faults that came one after another, the same each time: a program far beyond the work area
// gives one for every word past it.
struct FaultRun
{
    DecodeFault fault = DecodeFault::None;
    int count = 0;
    int firstLine = 0; // the line of the first of them
    friend bool operator==(const FaultRun &, const FaultRun &) = default;
};

// What one compilation carries from line to line besides the image being built (the write
// index and the running sum live in the ImageBuilder).
struct DecodeState
{
    int lineNumber = 0; // of the line decoded last; DecodeLine counts the next one first
    bool illegal = false; // a word of the current line is not in the table; cleared per line
    bool stop = false; // the STOP code has been written
    // The status text the words decoded so far leave: every instruction word sets it (its
    // fault, or None), a number only when it faults; nothing while no word has set it.
    std::optional<DecodeFault> status;
    // Every fault so far, in order, a run of the same fault as one entry.
    std::vector<FaultRun> faults;
    // When set, every element written is recorded here with its line, word and column.
    SourceMap *sourceMap = nullptr;
    // Where the prepared line starts in the source line (the leading spaces it lost).
    int lineIndent = 0;

    // An element writer's word: the status it leaves, and the fault if it is one.
    void report(DecodeFault fault)
    {
        status = fault;
        if (fault == DecodeFault::None)
            return;
        if (!faults.empty() && faults.back().fault == fault)
            ++faults.back().count; // a full work area: one fault for every word past it
        else
            startFaultRun(fault);
    }
    void startFaultRun(DecodeFault fault);
};

// How many leading spaces prepareLine takes from the line.
int leadingSpaces(QStringView raw);
// A source line as the decoder sees it: upper case, without leading and trailing spaces, every
// tab a space.
QString prepareLine(QStringView raw);
// The same into out, whose storage is reused from line to line.
void prepareLine(QStringView raw, QString &out);

// A numeric word as a number element, its value rounded to single; returns the value written.
// Nothing is written for an empty word. When the element does not fit in the work area the
// fault is reported to state and 0 is returned, with the write index and the sum unchanged.
float DecodeNumber(QStringView word, ImageBuilder &image, DecodeState &state);

// Any other word as an instruction element: the first table entry with that mnemonic gives the
// code byte (STOP's 115 sets state.stop); a word not in the table sets state.illegal and writes
// nothing. Returns the mnemonic, the word when it is unknown, and an empty text for an empty
// word or a fault (the work area is full, or the entry's code is no byte). Every call past an
// empty word reports to state: the fault, or None.
QString DecodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                          ImageBuilder &image);

// One prepared line: counts it in state.lineNumber, encodes its words up to a "%" word, and
// returns its listing text: the number, ": ", then a space and the text of each word
// ("12:  LDK 2.5E+00", numbers in the locale's form; "12: " for a line without words).
QString DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                   ImageBuilder &image, const QLocale &locale);
// The same, appending the listing text to listing, numbers with the given decimal mark.
void DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                ImageBuilder &image, QStringView decimalMark, QString &listing);

// The lines of a source text from its start, up to the one that writes STOP or to the text's
// end (its lines split at CR LF, LF or CR): each counted in state.lineNumber and listed, CR LF
// and DecodeLine's text for it written to listing, "  Illegal statement" after it when it is
// illegal, its place appended to lines. A line as it was written is prepared with prepareLine
// first; a line of ASCII characters is decoded where it stands, without a prepared copy.
// state.lineIndent is set for each line. False when the text needs a line past the highest
// line number: that line is not decoded.
bool decodeSourceLines(const InstructionTable &table, QStringView text, DecodeState &state,
                       ImageBuilder &image, QStringView decimalMark, ListingWriter &listing,
                       std::vector<ListingLine> &lines);

} // namespace compiler
