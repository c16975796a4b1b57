// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourceline.h"

#include "common/textfile.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/listingwriter.h"
#include "compiler/core/numberformat.h"
#include "compiler/core/numberword.h"

#include <algorithm>
#include <array>
#include <iterator>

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

void DecodeState::startFaultRun(DecodeFault fault)
{
    faults.push_back({fault, 1, lineNumber});
}

namespace {

// A number element of the value the word reads as; past the work area nothing is read.
float numberElement(const NumberScan &word, ImageBuilder &image, DecodeState &state)
{
    if (image.writeIndex() < kImageSize) {
        const float value = roundToSingle(word.value());
        if (image.appendNumber(value))
            return value;
    }
    state.report(DecodeFault::OutOfRange);
    return 0;
}

} // namespace

float DecodeNumber(QStringView word, ImageBuilder &image, DecodeState &state)
{
    if (word.isEmpty())
        return 0;
    return numberElement(NumberScan(word), image, state);
}

namespace {

// DecodeInstruction's work on a word that is not empty, with what the table found for it: true
// when the word goes into the listing (a mnemonic, which is the word itself, or an unknown
// word), false when nothing does (a fault).
// (inlined into the word loop, which calls it for nearly every word)
Q_ALWAYS_INLINE bool decodeInstruction(InstructionTable::Found found, DecodeState &state,
                                       ImageBuilder &image)
{
    if (found.row != 0) {
        if (found.fault != InstructionTable::CodeFault::None) {
            state.report(found.fault == InstructionTable::CodeFault::OutOfRange
                             ? DecodeFault::Overflow
                             : DecodeFault::TypeMismatch);
            return false;
        }
        if (!image.appendCode(found.byte)) {
            state.report(DecodeFault::OutOfRange);
            return false;
        }
        if (found.byte == frame::kStopCode)
            state.stop = true;
    } else {
        state.illegal = true;
    }
    state.report(DecodeFault::None);
    return true;
}

// Where the numeric test can pass: a sign, a digit, a decimal mark, or "&" of &H and &O.
bool mayStartNumber(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u','
        || c == u'&';
}

// Copies a short text: mnemonics and words are a few characters long, too few for a call.
char16_t *copyShort(QStringView text, char16_t *to)
{
    for (const char16_t *from = text.utf16(), *end = from + text.size(); from != end;)
        *to++ = *from++;
    return to;
}

constexpr char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
}

// What each ASCII character is to a line as written: in a word, its upper case; a space, a tab
// and an LF end the word (kEndsWord, which no character's upper case is).
constexpr std::uint8_t kEndsWord = 0x80;
constexpr std::array<std::uint8_t, 128> kAsciiWordTable = [] {
    std::array<std::uint8_t, 128> table {};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = static_cast<std::uint8_t>(asciiUpper(c));
    table[u' '] = table[u'\t'] = table[u'\n'] = kEndsWord;
    return table;
}();

// How the words of a line are found: a prepared line is split at spaces; a line as written
// (of ASCII characters only) at spaces and tabs, each word upper-cased on the way, and an LF
// ends it.
enum class LineForm { Prepared, AsciiAsWritten };

// The words of the lines of one compilation, each into the image and the listing.
struct WordDecoder
{
    const InstructionTable &table;
    DecodeState &state;
    ImageBuilder &image;
    QStringView decimalMark;
    ListingWriter &out;

    // The words of a line, which ends at the end of text (or, as written, at an LF); returns
    // the line's length.
    template<LineForm Form>
    qsizetype line(QStringView text, int indent);
    // One word that is neither empty nor "%": its element, a space and its text in the
    // listing; lookUp() gives what the table has for it when it is no number.
    template<typename LookUp>
    void word(QStringView word, int column, const LookUp &lookUp);
};

template<typename LookUp>
void WordDecoder::word(QStringView word, int column, const LookUp &lookUp)
{
    const int before = image.writeIndex();
    const auto mapped = [&] {
        if (state.sourceMap && image.writeIndex() != before)
            state.sourceMap->push_back(
                {before, image.writeIndex() - before, state.lineNumber, word.toString(), column});
    };
    char16_t *p = out.room(1 + std::max(word.size(), kMaxNumberText));
    *p++ = u' ';
    if (mayStartNumber(word.front().unicode())) {
        const NumberScan number(word);
        if (number.isNumber()) {
            const float value = numberElement(number, image, state);
            mapped(); // before the number's text is written over the word (see line)
            out.commit(writeNumber(p, value, decimalMark));
            return;
        }
    }
    if (decodeInstruction(lookUp(), state, image)) // the word may stand listed already
        p = word.utf16() == p ? p + word.size() : copyShort(word, p);
    mapped();
    out.commit(p);
}

template<LineForm Form>
qsizetype WordDecoder::line(QStringView text, int indent)
{
    ++state.lineNumber;
    out.lineNumber(state.lineNumber);
    constexpr bool kAscii = Form == LineForm::AsciiAsWritten;
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const auto separator = [](char16_t c) { return c == u' ' || (kAscii && c == u'\t'); };
    const auto lineEnd = [](char16_t c) { return kAscii && c == u'\n'; };
    const auto inWord = [&](char16_t c) { return !separator(c) && !lineEnd(c); };
    constexpr qsizetype kShort = 64;
    QString longWord;
    const char16_t *p = begin;
    while (p != end && !lineEnd(*p)) {
        if (separator(*p)) {
            ++p;
            continue;
        }
        const char16_t *const first = p;
        QStringView word;
        std::uint64_t packed = 0;
        if constexpr (kAscii) {
            // found, packed for the lookup and upper-cased in one pass, straight to where the
            // listing shows it, after its space (word makes room for as much); a longer word is
            // finished in a string
            char16_t *const listed = out.room(1 + std::max(kShort, kMaxNumberText)) + 1;
            char16_t *to = listed;
            const char16_t *const limit = first + std::min<std::ptrdiff_t>(end - first, kShort);
            // (the mask keeps the look-up inside the table: the line holds ASCII only)
            for (std::uint8_t c = 0; p != limit && (c = kAsciiWordTable[*p & 0x7F]) != kEndsWord;
                 ++p) {
                packed = InstructionTable::packNext(packed, c);
                *to++ = c;
            }
            if (p == limit && p != end && inWord(*p)) {
                while (p != end && inWord(*p))
                    ++p;
                longWord.resize(p - first);
                std::transform(first, p, reinterpret_cast<char16_t *>(longWord.data()), asciiUpper);
                word = longWord;
            } else {
                word = QStringView(listed, to);
            }
        } else {
            while (p != end && inWord(*p))
                ++p;
            word = QStringView(first, p);
        }
        if (word.size() == 1 && word.front() == u'%') {
            p = kAscii ? std::find(p, end, u'\n') : end; // a comment to the end of the line
            break;
        }
        const auto lookUp = [&] {
            return kAscii && word.size() <= InstructionTable::kMaxPacked
                ? table.lookUpPacked(packed, word.size())
                : table.lookUp(word);
        };
        this->word(word, indent + static_cast<int>(first - begin), lookUp);
    }
    return p - begin;
}

} // namespace

QString DecodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                          ImageBuilder &image)
{
    if (word.isEmpty() || !decodeInstruction(table.lookUp(word), state, image))
        return {};
    return word.toString();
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
    WordDecoder {table, state, image, decimalMark, out}.line<LineForm::Prepared>(line,
                                                                                 state.lineIndent);
}

namespace {

constexpr QStringView kIllegal = u"  Illegal statement";

// A line as it was written (without its line end): prepared, or where it stands when every
// character is ASCII.
void decodeSourceLine(WordDecoder &decoder, QStringView raw, bool ascii)
{
    decoder.state.lineIndent = leadingSpaces(raw);
    if (ascii) // upper-casing, trimming and tabs as spaces change no column, and end no word
        decoder.line<LineForm::AsciiAsWritten>(raw, 0);
    else
        decoder.line<LineForm::Prepared>(prepareLine(raw), decoder.state.lineIndent);
}

} // namespace

TextSpan ListingLine::shownSpan() const
{
    return {span.start, span.length + (illegal ? kIllegal.size() : 0)};
}

bool decodeSourceLines(const InstructionTable &table, QStringView text, DecodeState &state,
                       ImageBuilder &image, QStringView decimalMark, ListingWriter &listing,
                       std::vector<ListingLine> &lines)
{
    // a line takes at least one character, its line end
    lines.reserve(lines.size()
                  + static_cast<std::size_t>(std::min<qsizetype>(text.size(), kMaxSourceLines)));
    WordDecoder decoder {table, state, image, decimalMark, listing};
    // one listing line: CR LF, DecodeLine's text, the mark of an illegal line
    const auto listed = [&](const auto &decode) {
        state.illegal = false;
        listing.lineEnd();
        const qsizetype at = listing.size();
        decode();
        lines.push_back({state.lineNumber, state.illegal, {at, listing.size() - at}});
        if (state.illegal)
            listing.write(kIllegal);
    };

    if (common::isAsciiWithoutCr(text)) {
        // the common text: its lines are found while their words are, an LF ending each
        state.lineIndent = 0;
        for (qsizetype at = 0; !state.stop && at < text.size();) {
            if (state.lineNumber == kMaxSourceLines)
                return false;
            listed([&] { at += decoder.line<LineForm::AsciiAsWritten>(text.sliced(at), 0) + 1; });
        }
        return true;
    }
    common::LineReader reader(text);
    QStringView raw;
    while (!state.stop && reader.next(raw)) {
        if (state.lineNumber == kMaxSourceLines)
            return false;
        listed([&] { decodeSourceLine(decoder, raw, reader.lineIsAscii()); });
    }
    return true;
}

} // namespace compiler
