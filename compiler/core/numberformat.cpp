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
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");

    // "d.dddddde±XX": seven significant digits of the single's exact value, correctly rounded
    std::array<char, 32> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(static_cast<double>(value)),
                                      std::chars_format::scientific, 6);
    const std::string_view digits(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = digits.find('e');
    std::string_view fraction = digits.substr(2, e - 2);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::string_view exponent = digits.substr(e + 2); // after "e" and its sign
    while (exponent.size() > 2 && exponent.front() == '0')
        exponent.remove_prefix(1);

    QString out;
    out.reserve(16);
    if (std::signbit(value))
        out += u'-';
    out += QLatin1Char(digits.front());
    out += locale.decimalPoint();
    out += QLatin1StringView(fraction.data(), static_cast<qsizetype>(fraction.size()));
    out += u'E';
    out += QLatin1Char(digits.at(e + 1));
    if (exponent.size() < 2)
        out += u'0';
    out += QLatin1StringView(exponent.data(), static_cast<qsizetype>(exponent.size()));
    return out;
}

QString formatStamp(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(when.time(), timeOfDayFormat(locale));
}

} // namespace compiler
