// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QLocale>
#include <QString>

namespace debug {

// The monitor's values as text: what the user types into the set-value dialogs, and what the
// debug window shows.

// Reading decimal text typed by the user: an optional sign, digits with at most one decimal
// mark ("." or ","), an optional exponent, blanks around it. No group separators.
enum class DecimalError { None, NotANumber, OutOfRange };
struct DecimalText
{
    DecimalError error = DecimalError::NotANumber;
    double value = 0.0;
};
DecimalText readDecimal(const QString &text);

// A double as text in the locale's decimal mark that readDecimal reads back to the same double.
QString decimalText(double value, const QLocale &locale);

// A monitor value as the debug window shows it: rounded to seven significant digits, then with
// the pattern "#####0.000" (no grouping, at least one integer digit, three decimals) and the
// locale's decimal mark.
QString formatValue(float value, const QLocale &locale);

} // namespace debug
