// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QStringView>

namespace compiler {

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
