// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourceline.h"

#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/numberword.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace compiler {

int leadingSpaces(QStringView raw)
{
    int n = 0;
    while (n < raw.size() && raw.at(n) == u' ')
        ++n;
    return n;
}

QString prepareLine(QStringView raw)
{
    QString line;
    prepareLine(raw, line);
    return line;
}

void prepareLine(QStringView raw, QString &out)
{
    // only spaces are trimmed; tabs become spaces afterwards
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && raw.at(begin) == u' ')
        ++begin;
    while (end > begin && raw.at(end - 1) == u' ')
        --end;
    const QStringView body = raw.sliced(begin, end - begin);

    out.resize(body.size());
    QChar *dst = out.data();
    bool ascii = true;
    for (const QChar c : body) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        *dst++ = QChar(u == u'\t' ? u' ' : (u >= u'a' && u <= u'z') ? char16_t(u - 0x20) : u);
    }
    if (ascii)
        return;
    // the full case mapping may change the length ("ß" is "SS") and may make spaces at the ends
    // that the trim did not see, as upper-casing before trimming would have
    out = raw.toString().toUpper();
    begin = 0;
    end = out.size();
    while (begin < end && out.at(begin) == u' ')
        ++begin;
    while (end > begin && out.at(end - 1) == u' ')
        --end;
    out = out.sliced(begin, end - begin);
    out.replace(u'\t', u' ');
}

QStringView faultText(DecodeFault fault)
{
    switch (fault) {
    case DecodeFault::None:
        break;
    case DecodeFault::OutOfRange:
        return u"Subscript out of range";
    case DecodeFault::Overflow:
        return u"Overflow";
    case DecodeFault::TypeMismatch:
        return u"Type mismatch";
    }
    return {};
}

void DecodeState::report(DecodeFault fault)
{
    status = fault;
    if (fault != DecodeFault::None)
        faults.push_back(fault);
}

float DecodeNumber(QStringView word, ImageBuilder &image, DecodeState &state)
{
    if (word.isEmpty())
        return 0;
    const float value = roundToSingle(readNumberValue(word));
    if (!image.appendNumber(value)) {
        state.report(DecodeFault::OutOfRange);
        return 0;
    }
    return value;
}

namespace {

// DecodeInstruction's work; the text is a view of the table's mnemonic or of the word.
QStringView decodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                              ImageBuilder &image)
{
    if (word.isEmpty())
        return {};
    QStringView result;
    if (const std::optional<int> row = table.findMnemonic(word)) {
        InstructionTable::CodeFault fault = InstructionTable::CodeFault::None;
        const std::optional<std::uint8_t> code = table.codeByte(*row, &fault);
        if (!code) {
            state.report(fault == InstructionTable::CodeFault::OutOfRange
                             ? DecodeFault::Overflow
                             : DecodeFault::TypeMismatch);
            return {};
        }
        if (!image.appendCode(*code)) {
            state.report(DecodeFault::OutOfRange);
            return {};
        }
        if (*code == frame::kStopCode)
            state.stop = true;
        result = table.entry(*row).mnemonic.text;
    } else {
        result = word;
        state.illegal = true;
    }
    state.report(DecodeFault::None);
    return result;
}

// The line number and ": ", in one append.
void appendLineNumber(QString &out, int number)
{
    char16_t digits[16];
    char16_t *end = digits + 12;
    char16_t *p = end;
    auto n = static_cast<unsigned>(number < 0 ? -static_cast<long long>(number) : number);
    do {
        *--p = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (number < 0)
        *--p = u'-';
    *end++ = u':';
    *end++ = u' ';
    out += QStringView(p, end);
}

// A space and the word, in one append when the word is short.
void appendWord(QString &out, QStringView word)
{
    char16_t buffer[64];
    if (word.size() >= qsizetype(std::size(buffer))) {
        out += u' ';
        out += word;
        return;
    }
    buffer[0] = u' ';
    std::copy(word.begin(), word.end(), reinterpret_cast<QChar *>(buffer + 1));
    out += QStringView(buffer, word.size() + 1);
}

} // namespace

QString DecodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                          ImageBuilder &image)
{
    return decodeInstruction(table, word, state, image).toString();
}

QString DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                   ImageBuilder &image, const QLocale &locale)
{
    QString listing;
    DecodeLine(table, line, state, image, locale.decimalPoint(), listing);
    return listing;
}

void DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                ImageBuilder &image, QStringView decimalMark, QString &listing)
{
    ++state.lineNumber;
    appendLineNumber(listing, state.lineNumber);
    // words are separated by single spaces; repeated spaces make empty words, which are skipped
    qsizetype start = 0;
    while (start <= line.size()) {
        qsizetype end = start;
        while (end < line.size() && line.at(end) != u' ')
            ++end;
        const QStringView word = line.sliced(start, end - start);
        start = end + 1;
        if (word.isEmpty())
            continue;
        if (word == u"%")
            break; // a comment to the end of the line
        const int before = image.writeIndex();
        if (isNumberWord(word)) {
            listing += u' ';
            appendNumber(listing, DecodeNumber(word, image, state), decimalMark);
        } else {
            appendWord(listing, decodeInstruction(table, word, state, image));
        }
        if (state.sourceMap && image.writeIndex() != before)
            state.sourceMap->push_back(
                {before, image.writeIndex() - before, state.lineNumber, word.toString(),
                 state.lineIndent + static_cast<int>(start - 1 - word.size())});
    }
}

} // namespace compiler
