// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

namespace testsupport {

// Files that are no regular file, put where a test wants one, by name:
//   "fifo"     a FIFO nobody writes to (opening it to read waits for a writer for ever)
//   "device"   a symbolic link to /dev/zero (reading it never ends)
//   "folder"   a folder
// Returns false when it could not be made.
bool makeSpecialFile(const QString &path, const QString &kind);

// The kinds above, for a test's data table.
inline QStringList specialFileKinds()
{
    return {QStringLiteral("fifo"), QStringLiteral("device"), QStringLiteral("folder")};
}

// The data table of a test over those kinds alone: a column "kind", a row each.
inline void addSpecialFileRows()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : specialFileKinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// What the guard of every file read says of each kind.
QString specialFileProblem(const QString &kind);

} // namespace testsupport
