// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourceline.h"

#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/listingwriter.h"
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

namespace {

// A number element of the value the word reads as; past the work area nothing is read.
float numberElement(const NumberScan &word, ImageBuilder &image, DecodeState &state)
{
    const float value = image.writeIndex() < kImageSize ? roundToSingle(word.value()) : 0;
    if (!image.appendNumber(value)) {
        state.report(DecodeFault::OutOfRange);
        return 0;
    }
    return value;
}

} // namespace

float DecodeNumber(QStringView word, ImageBuilder &image, DecodeState &state)
{
    if (word.isEmpty())
        return 0;
    return numberElement(NumberScan(word), image, state);
}

namespace {

// DecodeInstruction's work; the text is a view of the table's mnemonic or of the word.
QStringView decodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                              ImageBuilder &image)
{
    if (word.isEmpty())
        return {};
    QStringView result;
    if (const int row = table.mnemonicRow(word)) {
        InstructionTable::CodeFault fault = InstructionTable::CodeFault::None;
        const std::optional<std::uint8_t> code = table.codeByte(row, &fault);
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
        result = table.entry(row).mnemonic.text;
    } else {
        result = word;
        state.illegal = true;
    }
    state.report(DecodeFault::None);
    return result;
}

// Where the numeric test can pass: a sign, a digit, a decimal mark, or "&" of &H and &O.
bool mayStartNumber(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u','
        || c == u'&';
}

// One word that is neither empty nor "%": its element, a space and its text in the listing.
void decodeWord(const InstructionTable &table, QStringView word, int column, DecodeState &state,
                ImageBuilder &image, QStringView decimalMark, ListingWriter &out)
{
    const int before = image.writeIndex();
    char16_t *p = out.room(1 + std::max(word.size(), kMaxNumberText));
    *p++ = u' ';
    std::optional<NumberScan> number;
    if (mayStartNumber(word.front().unicode()))
        number.emplace(word);
    if (number && number->isNumber()) {
        p = writeNumber(p, numberElement(*number, image, state), decimalMark);
    } else {
        const QStringView text = decodeInstruction(table, word, state, image);
        p = std::copy(text.utf16(), text.utf16() + text.size(), p);
    }
    out.commit(p);
    if (state.sourceMap && image.writeIndex() != before)
        state.sourceMap->push_back(
            {before, image.writeIndex() - before, state.lineNumber, word.toString(), column});
}

// How the words of a line are found: a prepared line is split at spaces; a line as written
// (of ASCII characters only) at spaces and tabs, each word upper-cased on the way.
enum class LineForm { Prepared, AsciiAsWritten };

template<LineForm Form>
void decodeWords(const InstructionTable &table, QStringView line, int indent, DecodeState &state,
                 ImageBuilder &image, QStringView decimalMark, ListingWriter &out)
{
    ++state.lineNumber;
    out.lineNumber(state.lineNumber);
    const char16_t *const begin = line.utf16();
    const char16_t *const end = begin + line.size();
    const auto separator
        = [](char16_t c) { return c == u' ' || (Form == LineForm::AsciiAsWritten && c == u'\t'); };
    constexpr qsizetype kShort = 64;
    char16_t upper[kShort];
    QString longWord;
    for (const char16_t *p = begin; p != end;) {
        if (separator(*p)) {
            ++p;
            continue;
        }
        const char16_t *const first = p;
        while (p != end && !separator(*p))
            ++p;
        QStringView word(first, p);
        if constexpr (Form == LineForm::AsciiAsWritten) {
            char16_t *to = upper;
            if (word.size() > kShort) {
                longWord.resize(word.size());
                to = reinterpret_cast<char16_t *>(longWord.data());
            }
            std::transform(first, p, to, [](char16_t c) {
                return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
            });
            word = QStringView(to, word.size());
        }
        if (word.size() == 1 && word.front() == u'%')
            break; // a comment to the end of the line
        decodeWord(table, word, indent + static_cast<int>(first - begin), state, image, decimalMark,
                   out);
    }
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
    ListingWriter out(listing);
    decodeWords<LineForm::Prepared>(table, line, state.lineIndent, state, image, decimalMark, out);
}

void decodeSourceLine(const InstructionTable &table, QStringView raw, bool ascii,
                      DecodeState &state, ImageBuilder &image, QStringView decimalMark,
                      ListingWriter &listing)
{
    state.lineIndent = leadingSpaces(raw);
    if (ascii) {
        // upper-casing, trimming and tabs as spaces change no column, and end no word
        decodeWords<LineForm::AsciiAsWritten>(table, raw, 0, state, image, decimalMark, listing);
        return;
    }
    decodeWords<LineForm::Prepared>(table, prepareLine(raw), state.lineIndent, state, image,
                                    decimalMark, listing);
}

} // namespace compiler
