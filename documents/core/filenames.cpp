// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/filenames.h"

namespace documents {

QString fileTitle(const QString &fullName)
{
    const qsizetype slash = fullName.lastIndexOf(u'/');
    return fullName.mid(slash + 1);
}

QString folderOf(const QString &fullName)
{
    return fullName.left(fullName.size() - fileTitle(fullName).size());
}

} // namespace documents
