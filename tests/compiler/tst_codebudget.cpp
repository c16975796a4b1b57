// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The code budget counts what the compilation counts: the memory usage of its results, for the
// sample programs and for texts at the limits.
#include "common/textfile.h"
#include "compiler/core/codebudget.h"
#include "compiler/core/compiler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace compiler;

namespace {

const QString kSources = QStringLiteral(QZ_TEST_DATA_DIR "/sources");

InstructionTable table()
{
    return InstructionTable::loadFile(QStringLiteral(QZ_TEST_DATA_DIR "/instrlists/test.txt"))
        .table;
}

int memoryUsage(const QString &text)
{
    CompileInput in;
    in.caption = QStringLiteral("program");
    in.text = text;
    in.locale = QLocale::c();
    ProgramImage image;
    return CompileFile(in, table(), image).memoryUsage;
}

QString repeated(const QString &line, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

} // namespace

class tst_CodeBudget : public QObject
{
    Q_OBJECT
private slots:
    void asCompiled_data();
    void asCompiled();
};

void tst_CodeBudget::asCompiled_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &file :
         QDir(kSources).entryList({QStringLiteral("*.qzs")}, QDir::Files, QDir::Name)) {
        QFile f(kSources + u'/' + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(file)) << common::decodeText(f.readAll()).text;
    }
    QTest::newRow("empty") << QString();
    QTest::newRow("no STOP, past the work area") << repeated(QStringLiteral("LDK 1\n"), 200);
    QTest::newRow("one byte fits after a number did not")
        << repeated(QStringLiteral("1\n"), 101) + QStringLiteral("LDK LDK STOP\n");
    QTest::newRow("STOP after line 32767")
        << repeated(QStringLiteral("% nothing\n"), kMaxSourceLines) + QStringLiteral("STOP\n");
    QTest::newRow("words after STOP count") << QStringLiteral("LDK\nSTOP 1 2\nLDK 3\n");
    QTest::newRow("faulty code of the list is no byte") << QStringLiteral("BAD STOP\n");
}

void tst_CodeBudget::asCompiled()
{
    QFETCH(QString, text);
    QCOMPARE(measureCode(text, table()), memoryUsage(text));
}

QTEST_GUILESS_MAIN(tst_CodeBudget)
#include "tst_codebudget.moc"
