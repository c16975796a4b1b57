// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QFont>

namespace documentstest {

// A document window's font: Lucida Console 10, FreeMono where it is missing.
inline QFont documentFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("FreeMono")});
    font.setPointSize(10);
    return font;
}

} // namespace documentstest
