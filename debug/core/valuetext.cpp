// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/valuetext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <QByteArray>

namespace debug {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string &digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

DecimalText readDecimal(const QString &text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        negative = s.at(i++) == u'-';
    std::string intDigits, fracDigits, exponent;
    while (i < s.size() && isDigit(s.at(i)))
        intDigits += char(s.at(i++).unicode());
    if (i < s.size() && (s.at(i) == u'.' || s.at(i) == u',')) {
        ++i;
        while (i < s.size() && isDigit(s.at(i)))
            fracDigits += char(s.at(i++).unicode());
    }
    if (intDigits.empty() && fracDigits.empty())
        return {};
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            exponent += char(s.at(i++).unicode());
        const qsizetype first = i;
        while (i < s.size() && isDigit(s.at(i)))
            exponent += char(s.at(i++).unicode());
        if (i == first)
            return {};
    }
    if (i != s.size())
        return {};

    std::string c = (negative ? "-" : "") + (intDigits.empty() ? std::string("0") : intDigits);
    if (!fracDigits.empty())
        c += '.' + fracDigits;
    if (!exponent.empty())
        c += 'e' + exponent;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (ec == std::errc() && end == c.data() + c.size())
        return {DecimalError::None, value};
    if (ec != std::errc::result_out_of_range)
        return {};
    // too large, or so small that it reads as zero: tell them apart by the magnitude's order
    const auto firstInt = intDigits.find_first_not_of('0');
    const auto firstFrac = fracDigits.find_first_not_of('0');
    if (firstInt == std::string::npos && firstFrac == std::string::npos)
        return {DecimalError::None, negative ? -0.0 : 0.0};
    const long long order = firstInt != std::string::npos
        ? static_cast<long long>(intDigits.size() - firstInt) - 1
        : -static_cast<long long>(firstFrac) - 1;
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    const std::size_t skip = !exponent.empty() && (exponent.front() == '+' || negativeExponent);
    long long exp = 0;
    bool exponentRead = true;
    if (!exponent.empty()) {
        const auto parsed
            = std::from_chars(exponent.data() + skip, exponent.data() + exponent.size(), exp);
        exponentRead = parsed.ec == std::errc() && exp < 1'000'000'000'000LL;
    }
    const bool huge
        = exponentRead ? order + (negativeExponent ? -exp : exp) > 0 : !negativeExponent;
    if (huge)
        return {DecimalError::OutOfRange, 0.0};
    return {DecimalError::None, negative ? -0.0 : 0.0};
}

QString decimalText(double value, const QLocale &locale)
{
    // the shortest text that reads back to the same double
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (locale.decimalPoint() == QStringLiteral(","))
        text.replace(u'.', u',');
    return text;
}

QString formatValue(float value, const QLocale &locale)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // seven significant digits as decimal digits d0 d1 … d6 and an exponent: d0.d1…d6 × 10^exp
    const std::string sci = QByteArray::number(std::fabs(double(value)), 'e', 6).toStdString();
    const std::string digits = sci.substr(0, 1) + sci.substr(2, 6);
    const int exp = std::stoi(sci.substr(sci.find('e') + 1));

    // the value × 1000, rounded half away from zero, as decimal digits
    const int keep = exp + 4;
    std::string scaled;
    if (keep >= int(digits.size())) {
        scaled = digits + std::string(std::size_t(keep) - digits.size(), '0');
    } else if (keep < 0) {
        scaled = "0";
    } else {
        scaled = digits.substr(0, std::size_t(keep));
        if (scaled.empty())
            scaled = "0";
        if (digits.at(std::size_t(keep)) >= '5')
            incrementDigits(scaled);
    }
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    const bool zero = scaled.empty();
    if (scaled.size() < 4)
        scaled.insert(0, 4 - scaled.size(), '0');

    const QString text = QString::fromStdString(scaled);
    const QString mark
        = locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral(",") : QStringLiteral(".");
    const QString sign = value < 0 && !zero ? QStringLiteral("-") : QString();
    return sign + text.left(text.size() - 3) + mark + text.right(3);
}

} // namespace debug
