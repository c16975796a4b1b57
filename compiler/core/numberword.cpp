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

namespace {

// &H and &O forms, read unsigned (&HFFFF is 65535) up to the first character that is no digit.
double readRadixValue(QStringView word, int base)
{
    double v = 0;
    for (qsizetype i = 2; i < word.size(); ++i) {
        const int d = digitValue(word.at(i), base);
        if (d < 0)
            break;
        v = v * base + d;
    }
    return v;
}

// A decimal number read from the start of a word, its first comma taken as the point: the
// text the C library reads, and beside it the first 15 significant digits and their scale, so
// that the common short numbers need no text conversion.
class DecimalReader
{
public:
    explicit DecimalReader(QStringView word) : m_word(word), m_comma(word.indexOf(u',')) { }

    double read()
    {
        if (m_i < size() && isSign(at(m_i))) {
            m_negative = at(m_i) == u'-';
            m_ascii += static_cast<char>(at(m_i++).unicode());
        }
        if (readMantissa() == 0)
            return 0;
        readExponent();
        if (!m_exponentOverflow) {
            if (m_significant == 0)
                return m_negative ? -0.0 : 0.0;
            if (const std::optional<double> exact
                = exactDecimal(m_value, m_significant, m_exponent - m_scale))
                return m_negative ? -*exact : *exact;
        }
        return parseDecimal(m_ascii);
    }

private:
    qsizetype size() const { return m_word.size(); }
    QChar at(qsizetype i) const { return i == m_comma ? QChar(u'.') : m_word.at(i); }

    // Digits, a point, digits; returns how many digits there were.
    qsizetype readMantissa()
    {
        qsizetype digits = 0;
        while (m_i < size() && isDecimalDigit(at(m_i)))
            digit(at(m_i++).unicode(), false), ++digits;
        if (m_i < size() && at(m_i) == u'.') {
            m_ascii += '.';
            ++m_i;
            while (m_i < size() && isDecimalDigit(at(m_i)))
                digit(at(m_i++).unicode(), true), ++digits;
        }
        return digits;
    }

    void digit(char16_t u, bool fraction)
    {
        m_ascii += static_cast<char>(u);
        if (m_significant == 0 && u == u'0') {
            if (fraction)
                ++m_scale;
            return;
        }
        if (++m_significant <= 15) {
            m_value = m_value * 10 + (u - u'0');
            if (fraction)
                ++m_scale;
        } else if (!fraction) {
            --m_scale; // a whole digit beyond those taken
        }
    }

    // E or D, a sign, digits: taken only with at least one digit ("1E" and "1E+" are 1).
    void readExponent()
    {
        if (m_i >= size() || !isExponentLetter(at(m_i)))
            return;
        qsizetype j = m_i + 1;
        std::string text = "e";
        bool negative = false;
        if (j < size() && isSign(at(j))) {
            negative = at(j) == u'-';
            text += static_cast<char>(at(j++).unicode());
        }
        const qsizetype firstDigit = j;
        while (j < size() && isDecimalDigit(at(j))) {
            if (m_exponent < 100000)
                m_exponent = m_exponent * 10 + (at(j).unicode() - u'0');
            else
                m_exponentOverflow = true;
            text += static_cast<char>(at(j++).unicode());
        }
        if (j > firstDigit)
            m_ascii += text;
        else
            m_exponent = 0;
        if (negative)
            m_exponent = -m_exponent;
    }

    QStringView m_word;
    qsizetype m_comma;
    qsizetype m_i = 0;
    bool m_negative = false;
    std::string m_ascii;
    std::uint64_t m_value = 0; // the first significant digits
    int m_significant = 0;
    long m_scale = 0; // fraction digits taken into m_value
    long m_exponent = 0;
    bool m_exponentOverflow = false;
};

} // namespace

double readNumberValue(QStringView word)
{
    if (const int base = radixPrefix(word))
        return readRadixValue(word, base);
    return DecimalReader(word).read();
}

} // namespace compiler
