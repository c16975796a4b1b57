// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace compiler {

// A number of the listing and the disassembly in the form "0.0#####E+00": the single taken to
// seven significant digits, one digit before the locale's decimal mark, one to six after it
// (trailing zeros dropped, one kept), E, the exponent's sign and at least two digits:
//
//   1 -> 1.0E+00   12.5 -> 1.25E+01   -0.001 -> -1.0E-03   123456.7 -> 1.234567E+05
//
// A negative zero keeps its sign (-0.0E+00): the device holds the sign bit. Infinities are
// shown as "Inf" and "-Inf", values that are not numbers as "NaN".
QString formatNumber(float value, const QLocale &locale);
// The same, appended to out with the given decimal mark (for long listings).
void appendNumber(QString &out, float value, QStringView decimalMark);
// The most characters writeNumber writes (a decimal mark counts at most 16).
inline constexpr qsizetype kMaxNumberText = 32;
// The same, written at out; returns the end of what was written.
char16_t *writeNumber(char16_t *out, float value, QStringView decimalMark);

// The date in the user's short form, two spaces, the time in the user's form with seconds;
// the first part of the results and "Download list" headers.
QString formatStamp(const QDateTime &when, const QLocale &locale);

} // namespace compiler
