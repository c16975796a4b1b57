// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <initializer_list>

#include <QByteArray>

namespace testsupport {

// Bytes typed as numbers: bytes({0x10, 0x02, ...}).
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace testsupport
