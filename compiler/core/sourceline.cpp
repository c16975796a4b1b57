// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourceline.h"

#include "common/statussink.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/numberformat.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace compiler {

namespace {

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The value of c as a digit of base 8 or 16, or -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    return v < base ? v : -1;
}

// 16 after "&H", 8 after "&O", 0 when the word does not start with either.
int radixPrefix(QStringView word)
{
    if (word.size() < 2 || word.at(0) != u'&')
        return 0;
    const char16_t k = word.at(1).unicode();
    if (k == u'H' || k == u'h')
        return 16;
    if (k == u'O' || k == u'o')
        return 8;
    return 0;
}

bool isExponentLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'E' || u == u'e' || u == u'D' || u == u'd';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// Decimal text to double whatever the process's C locale says about the decimal mark.
double parseDecimal(const std::string &ascii)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

} // namespace

QString prepareLine(QStringView raw)
{
    QString line = raw.toString().toUpper();
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == u' ')
        ++begin;
    while (end > begin && line.at(end - 1) == u' ')
        --end;
    if (begin > 0 || end < line.size())
        line = line.sliced(begin, end - begin);
    line.replace(u'\t', u' ');
    return line;
}

bool isNumberWord(QStringView word)
{
    const qsizetype n = word.size();
    if (const int base = radixPrefix(word)) {
        if (n < 3)
            return false;
        for (qsizetype i = 2; i < n; ++i) {
            if (digitValue(word.at(i), base) < 0)
                return false;
        }
        return true;
    }

    qsizetype i = 0;
    if (i < n && isSign(word.at(i)))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDecimalDigit(word.at(i)))
        ++i, ++digits;
    if (i < n && (word.at(i) == u'.' || word.at(i) == u',')) {
        ++i;
        while (i < n && isDecimalDigit(word.at(i)))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && isExponentLetter(word.at(i))) {
        ++i;
        if (i < n && isSign(word.at(i)))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDecimalDigit(word.at(i)))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

double readNumberValue(QStringView word)
{
    const qsizetype n = word.size();
    if (const int base = radixPrefix(word)) {
        // read unsigned: &HFFFF is 65535
        double v = 0;
        for (qsizetype i = 2; i < n; ++i) {
            const int d = digitValue(word.at(i), base);
            if (d < 0)
                break;
            v = v * base + d;
        }
        return v;
    }

    // the first comma of the word counts as the decimal point
    const qsizetype comma = word.indexOf(u',');
    const auto at = [&](qsizetype i) { return i == comma ? QChar(u'.') : word.at(i); };

    std::string ascii;
    qsizetype i = 0;
    if (i < n && isSign(at(i)))
        ascii += static_cast<char>(at(i++).unicode());
    qsizetype digits = 0;
    while (i < n && isDecimalDigit(at(i)))
        ascii += static_cast<char>(at(i++).unicode()), ++digits;
    if (i < n && at(i) == u'.') {
        ascii += '.';
        ++i;
        while (i < n && isDecimalDigit(at(i)))
            ascii += static_cast<char>(at(i++).unicode()), ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && isExponentLetter(at(i))) {
        // taken only with at least one digit: "1E" and "1E+" are 1
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && isSign(at(j)))
            exponent += static_cast<char>(at(j++).unicode());
        const qsizetype firstDigit = j;
        while (j < n && isDecimalDigit(at(j)))
            exponent += static_cast<char>(at(j++).unicode());
        if (j > firstDigit)
            ascii += exponent;
    }
    return parseDecimal(ascii);
}

float DecodeNumber(QStringView word, ImageBuilder &image, common::StatusSink &status)
{
    if (word.isEmpty())
        return 0;
    const float value = roundToSingle(readNumberValue(word));
    if (!image.appendNumber(value)) {
        status.setStatusText(kFaultOutOfRange.toString());
        return 0;
    }
    return value;
}

QString DecodeInstruction(const InstructionTable &table, QStringView word, DecodeState &state,
                          ImageBuilder &image, common::StatusSink &status)
{
    if (word.isEmpty())
        return {};
    QString result;
    if (const std::optional<int> row = table.findMnemonic(word)) {
        InstructionTable::CodeFault fault = InstructionTable::CodeFault::None;
        const std::optional<std::uint8_t> code = table.codeByte(*row, &fault);
        if (!code) {
            status.setStatusText(fault == InstructionTable::CodeFault::OutOfRange
                                         ? kFaultOverflow.toString()
                                         : kFaultTypeMismatch.toString());
            return {};
        }
        if (!image.appendCode(*code)) {
            status.setStatusText(kFaultOutOfRange.toString());
            return {};
        }
        if (*code == frame::kStopCode)
            state.stop = true;
        result = table.entry(*row).mnemonic.text;
    } else {
        result = word.toString();
        state.illegal = true;
    }
    status.setStatusText(QString());
    return result;
}

QString DecodeLine(const InstructionTable &table, QStringView line, DecodeState &state,
                   ImageBuilder &image, common::StatusSink &status, const QLocale &locale)
{
    ++state.lineNumber;
    QString listing = QString::number(state.lineNumber);
    listing += u": ";
    // words are separated by single spaces; repeated spaces make empty words, which are skipped
    qsizetype start = 0;
    while (start <= line.size()) {
        qsizetype end = line.indexOf(u' ', start);
        if (end < 0)
            end = line.size();
        const QStringView word = line.sliced(start, end - start);
        start = end + 1;
        if (word.isEmpty())
            continue;
        if (word == u"%")
            break; // a comment to the end of the line
        listing += u' ';
        if (isNumberWord(word))
            listing += formatNumber(DecodeNumber(word, image, status), locale);
        else
            listing += DecodeInstruction(table, word, state, image, status);
    }
    return listing;
}

} // namespace compiler
