// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QDir>
#include <QString>
#include <QTest>

namespace testsamples {

// The rows (source, instrlist) of a test over every sample program: each program of the test
// data with the test instruction list, then the example program with its own.
inline void addSampleRows()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("instrlist");
    const QString sources = QStringLiteral(QZ_TEST_DATA_DIR "/sources");
    const QString testList = QStringLiteral(QZ_TEST_DATA_DIR "/instrlists/test.txt");
    for (const QString &file :
         QDir(sources).entryList({QStringLiteral("*.qzs")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file)) << sources + u'/' + file << testList;
    QTest::newRow("example program") << QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")
                                     << QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt");
}

} // namespace testsamples
