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

NumberScan::NumberScan(QStringView word) : m_word(word)
{
    if (const int base = radixPrefix(word)) {
        // &H and &O forms, read unsigned (&HFFFF is 65535) up to the first character that is
        // no digit
        m_radix = base;
        qsizetype i = 2;
        for (int d = 0; i < word.size() && (d = digitValue(word.at(i), base)) >= 0; ++i)
            m_radixValue = m_radixValue * base + d;
        m_end = i;
        m_whole = word.size() >= 3 && i == word.size();
        return;
    }
    scanDecimal();
}

// Sign, digits, a decimal mark and digits, an exponent: as far as they go. A point and a comma
// are both the mark; reading the first comma as a point comes to the same, since a comma before
// the mark would have ended the reading.
void NumberScan::scanDecimal()
{
    const qsizetype n = m_word.size();
    const char16_t *const w = m_word.utf16();
    qsizetype i = 0;
    if (i < n && isSign(w[i]))
        m_negative = w[i++] == u'-';
    for (; i < n && isDecimalDigit(w[i]); ++i)
        digit(w[i], false);
    if (i < n && (w[i] == u'.' || w[i] == u',')) {
        for (++i; i < n && isDecimalDigit(w[i]); ++i)
            digit(w[i], true);
    }
    if (m_digits != 0 && i < n && isExponentLetter(w[i])) {
        // E or D, a sign, digits: taken only with at least one digit ("1E" and "1E+" are 1)
        qsizetype j = i + 1;
        bool negative = false;
        if (j < n && isSign(w[j]))
            negative = w[j++] == u'-';
        const qsizetype firstDigit = j;
        long exponent = 0;
        for (; j < n && isDecimalDigit(w[j]); ++j) {
            if (exponent < 100000)
                exponent = exponent * 10 + (w[j] - u'0');
            else
                m_exponentOverflow = true;
        }
        if (j > firstDigit) {
            i = j;
            m_exponent = negative ? -exponent : exponent;
        }
    }
    m_end = i;
    m_whole = m_digits != 0 && i == n;
}

Q_ALWAYS_INLINE void NumberScan::digit(char16_t u, bool fraction)
{
    ++m_digits;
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

double NumberScan::value() const
{
    if (m_radix != 0)
        return m_radixValue;
    if (m_digits == 0)
        return 0;
    if (!m_exponentOverflow) {
        if (m_significant == 0)
            return m_negative ? -0.0 : 0.0;
        if (const std::optional<double> exact
            = exactDecimal(m_value, m_significant, m_exponent - m_scale))
            return m_negative ? -*exact : *exact;
    }
    // the text the C library reads: the mark a point, the exponent letter an e
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(m_end));
    for (const QChar c : m_word.first(m_end)) {
        const char16_t u = c.unicode();
        ascii += u == u',' ? '.' : isExponentLetter(c) ? 'e' : static_cast<char>(u);
    }
    return parseDecimal(ascii);
}

bool isNumberWord(QStringView word)
{
    return NumberScan(word).isNumber();
}

double readNumberValue(QStringView word)
{
    return NumberScan(word).value();
}

} // namespace compiler
