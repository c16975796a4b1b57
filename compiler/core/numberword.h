// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdint>

#include <QStringView>

namespace compiler {

// A word read once as a number: whether it is one as a whole (the numeric test below) and its
// value (as readNumberValue gives it), from one pass over its characters.
class NumberScan
{
public:
    explicit NumberScan(QStringView word);

    // The numeric test: the whole word is a number.
    bool isNumber() const { return m_whole; }
    // The value read from the start of the word; overflows give an infinity.
    double value() const;

private:
    void scanDecimal();
    void digit(char16_t u, bool fraction);

    QStringView m_word;
    qsizetype m_end = 0; // where the reading stopped
    int m_radix = 0; // 16 or 8 for the &H and &O forms, 0 for a decimal number
    bool m_whole = false;
    bool m_negative = false;
    bool m_exponentOverflow = false;
    double m_radixValue = 0;
    std::uint64_t m_value = 0; // the first significant digits
    int m_digits = 0; // mantissa digits read
    int m_significant = 0;
    long m_scale = 0; // fraction digits taken into m_value
    long m_exponent = 0;
};

// The numeric test: the word as a whole is a sign, digits with at most one decimal mark (point
// or comma) and digits, and an exponent (E or D, a sign, digits), at least one digit before the
// exponent ("1." and ".5" are numbers; "1E", "1.000,5" are not); or &H with hexadecimal digits,
// or &O with octal digits.
bool isNumberWord(QStringView word);

// The value of a word: its first comma read as a point, then as much from the start as forms a
// number (sign, digits, point, digits, E or D exponent) or an &H / &O form, read unsigned; the
// rest is ignored; nothing readable gives 0. Overflows give an infinity.
double readNumberValue(QStringView word);

} // namespace compiler
