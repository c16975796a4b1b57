// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/numberformat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace compiler {

namespace {

// The locale's time format without its time zone: the tool's clock shows the local time of
// day, as hours, minutes and seconds.
QString timeOfDayFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString formatNumber(float value, const QLocale &locale)
{
    QString out;
    appendNumber(out, value, locale.decimalPoint());
    return out;
}

void appendNumber(QString &out, float value, QStringView decimalMark)
{
    if (std::isnan(value)) {
        out += u"NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? QStringView(u"-Inf") : QStringView(u"Inf");
        return;
    }

    // "d.dddddde±XX": seven significant digits of the single's exact value, correctly rounded
    std::array<char, 32> buffer {};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                        std::fabs(static_cast<double>(value)), std::chars_format::scientific, 6);
    const std::string_view digits(buffer.data(),
                                  static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = digits.find('e');
    std::string_view fraction = digits.substr(2, e - 2);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::string_view exponent = digits.substr(e + 2); // after "e" and its sign
    while (exponent.size() > 2 && exponent.front() == '0')
        exponent.remove_prefix(1);

    // one append of the whole number: listings hold tens of thousands of them
    char16_t shown[48];
    char16_t *p = shown;
    if (std::signbit(value))
        *p++ = u'-';
    *p++ = static_cast<char16_t>(digits.front());
    for (const QChar c : decimalMark.left(16)) // a locale's mark is one character
        *p++ = c.unicode();
    for (const char c : fraction)
        *p++ = static_cast<char16_t>(c);
    *p++ = u'E';
    *p++ = static_cast<char16_t>(digits.at(e + 1));
    if (exponent.size() < 2)
        *p++ = u'0';
    for (const char c : exponent)
        *p++ = static_cast<char16_t>(c);
    out += QStringView(shown, p);
}

QString formatStamp(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(when.time(), timeOfDayFormat(locale));
}

} // namespace compiler
