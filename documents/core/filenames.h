// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace documents {

// The last component of a full file name ("/src/prog1.txt" -> "prog1.txt"); empty when the
// name ends with a separator.
QString fileTitle(const QString &fullName);

// The full name without its title, so that a folder keeps its final separator
// ("/src/prog1.txt" -> "/src/"); empty for a bare title.
QString folderOf(const QString &fullName);

} // namespace documents
