// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/numberformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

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
    // one append of the whole number: listings hold tens of thousands of them
    char16_t shown[kMaxNumberText];
    out += QStringView(shown, writeNumber(shown, value, decimalMark));
}

char16_t *writeNumber(char16_t *out, float value, QStringView decimalMark)
{
    const auto put = [&out](std::u16string_view text) {
        for (const char16_t c : text)
            *out++ = c;
        return out;
    };
    // a locale's mark is one character (and at most 16 are written)
    const auto putMark = [&out, &decimalMark, &put] {
        if (decimalMark.size() == 1)
            *out++ = decimalMark.front().unicode();
        else
            put(std::u16string_view(
                decimalMark.utf16(),
                static_cast<std::size_t>(std::min<qsizetype>(decimalMark.size(), 16))));
    };
    if (value == 0) { // what the digits below come to, without working them out
        if (std::signbit(value))
            *out++ = u'-';
        *out++ = u'0';
        putMark();
        constexpr char16_t kZeroExponent[] = {u'0', u'E', u'+', u'0', u'0'};
        return std::copy(std::begin(kZeroExponent), std::end(kZeroExponent), out);
    }
    if (std::isnan(value))
        return put(u"NaN");
    if (std::isinf(value))
        return put(value < 0 ? u"-Inf" : u"Inf");
    if (std::signbit(value))
        *out++ = u'-';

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

    *out++ = static_cast<char16_t>(digits.front());
    putMark();
    for (const char c : fraction)
        *out++ = static_cast<char16_t>(c);
    *out++ = u'E';
    *out++ = static_cast<char16_t>(digits.at(e + 1));
    if (exponent.size() < 2)
        *out++ = u'0';
    for (const char c : exponent)
        *out++ = static_cast<char16_t>(c);
    return out;
}

QString formatStamp(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(when.time(), timeOfDayFormat(locale));
}

} // namespace compiler
