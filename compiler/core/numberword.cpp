// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/numberword.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h> // NOLINT(modernize-deprecated-headers): newlocale and strtod_l are POSIX
#include <optional>
#include <string>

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

// Powers of ten a double holds exactly.
constexpr double kExactPowers[]
    = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of digits × 10^exponent (sign apart) when one correctly rounded operation on exact
// operands gives it: at most 15 significant digits and a power of ten a double holds exactly.
std::optional<double> exactDecimal(std::uint64_t digits, int significant, long exponent)
{
    if (significant > 15 || exponent < -22 || exponent > 22)
        return std::nullopt;
    const auto d = static_cast<double>(digits);
    return exponent >= 0 ? d * kExactPowers[exponent] : d / kExactPowers[-exponent];
}

} // namespace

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
    std::uint64_t value = 0; // the first significant digits, for the common short numbers
    int significant = 0;
    long scale = 0; // fraction digits taken into value
    const auto digit = [&](char16_t u, bool fraction) {
        ascii += static_cast<char>(u);
        if (significant == 0 && u == u'0') {
            if (fraction)
                ++scale;
            return;
        }
        if (++significant <= 15) {
            value = value * 10 + (u - u'0');
            if (fraction)
                ++scale;
        } else if (!fraction) {
            --scale; // a whole digit beyond those taken
        }
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && isSign(at(i))) {
        negative = at(i) == u'-';
        ascii += static_cast<char>(at(i++).unicode());
    }
    qsizetype digits = 0;
    while (i < n && isDecimalDigit(at(i)))
        digit(at(i++).unicode(), false), ++digits;
    if (i < n && at(i) == u'.') {
        ascii += '.';
        ++i;
        while (i < n && isDecimalDigit(at(i)))
            digit(at(i++).unicode(), true), ++digits;
    }
    if (digits == 0)
        return 0;
    long exponent = 0;
    bool exponentOverflow = false;
    if (i < n && isExponentLetter(at(i))) {
        // taken only with at least one digit: "1E" and "1E+" are 1
        qsizetype j = i + 1;
        std::string text = "e";
        bool negativeExponent = false;
        if (j < n && isSign(at(j))) {
            negativeExponent = at(j) == u'-';
            text += static_cast<char>(at(j++).unicode());
        }
        const qsizetype firstDigit = j;
        while (j < n && isDecimalDigit(at(j))) {
            if (exponent < 100000)
                exponent = exponent * 10 + (at(j).unicode() - u'0');
            else
                exponentOverflow = true;
            text += static_cast<char>(at(j++).unicode());
        }
        if (j > firstDigit)
            ascii += text;
        else
            exponent = 0;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (!exponentOverflow) {
        if (significant == 0)
            return negative ? -0.0 : 0.0;
        if (const std::optional<double> exact = exactDecimal(value, significant, exponent - scale))
            return negative ? -*exact : *exact;
    }
    return parseDecimal(ascii);
}

} // namespace compiler
