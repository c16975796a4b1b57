// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Every sample program in tests/data/sources (and the example program) is compiled; its results
// text, and for a finished image the "Download list" and the transfer log, are compared with the
// golden files beside it (QZ_UPDATE_GOLDEN=1 rewrites them). A finished image disassembles back
// to the elements its listing shows.
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/disassembler.h"
#include "compiler/core/imagedump.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/numberword.h"
#include "compiler/core/programimage.h"
#include "tests/compiler/samplerows.h"
#include "tests/support/golden.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace compiler;

namespace {

const QString kSources = QStringLiteral(QZ_TEST_DATA_DIR "/sources");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

InstructionTable loadTable(const QString &path)
{
    const auto loaded = InstructionTable::loadFile(path);
    if (!loaded.problems.isEmpty())
        qWarning() << loaded.problems;
    return loaded.table;
}

struct Compiled
{
    CompileResult result;
    ProgramImage image;
};

Compiled compile(const QString &path, const InstructionTable &table)
{
    Compiled c;
    CompileInput in;
    in.caption = QFileInfo(path).fileName();
    in.text = common::decodeText(readAll(path)).text;
    in.locale = QLocale::c();
    in.now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    c.result = CompileFile(in, table, c.image);
    return c;
}

// The elements a listing shows, in order, up to the first STOP: the words that made an element
// (numbers and known mnemonics; unknown words and faults made none). The disassembly ends at
// STOP, while the words after it on its line are still compiled.
QStringList listedElements(const CompileResult &result, const InstructionTable &table)
{
    QStringList elements;
    for (const ListingLine &line : result.listing) {
        const QString words = result.text(line.span).toString().section(u':', 1);
        for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
            const bool number = isNumberWord(word) || word == u"Inf" || word == u"-Inf";
            const std::optional<int> row = table.findMnemonic(word);
            if (number || row)
                elements.append(word);
            if (row && table.codeByte(*row) == frame::kStopCode)
                return elements;
        }
    }
    return elements;
}

} // namespace

class tst_Samples : public QObject
{
    Q_OBJECT
private slots:
    void goldens_data();
    void goldens();
    void roundTrip_data();
    void roundTrip();
};

void tst_Samples::goldens_data()
{
    QTest::addColumn<QString>("name");
    const QStringList sources
        = QDir(kSources).entryList({QStringLiteral("*.qzs")}, QDir::Files, QDir::Name);
    QVERIFY(!sources.isEmpty());
    for (const QString &file : sources)
        QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
}

void tst_Samples::goldens()
{
    QFETCH(QString, name);
    const InstructionTable table
        = loadTable(QStringLiteral(QZ_TEST_DATA_DIR "/instrlists/test.txt"));
    const Compiled c = compile(kSources + u'/' + name + QStringLiteral(".qzs"), table);
    QString diff = testsupport::compareGolden(kSources, name + QStringLiteral(".listing"),
                                              c.result.resultsText.toUtf8());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    if (!c.result.finished)
        return;
    const auto lines = disassemble(c.image.frameBytes(), table);
    diff = testsupport::compareGolden(
        kSources, name + QStringLiteral(".disasm"),
        formatDownloadList(lines, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QLocale::c())
            .toUtf8());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    diff = testsupport::compareGolden(kSources, name + QStringLiteral(".log"),
                                      compiler::transferLogLines(c.image.frameBytes()));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_Samples::roundTrip_data()
{
    testsamples::addSampleRows();
}

void tst_Samples::roundTrip()
{
    QFETCH(QString, source);
    QFETCH(QString, instrlist);
    const InstructionTable table = loadTable(instrlist);
    const Compiled c = compile(source, table);
    if (!c.result.finished) {
        QVERIFY(!c.result.messages.empty());
        QSKIP("not a finished program");
    }
    // the device's reply holds at least 265 bytes: the frame and whatever follows it
    QByteArray reply = c.image.frameBytes();
    reply.append(265 - reply.size(), '\x73');
    QStringList disassembled;
    for (const DisassembledLine &line : disassemble(reply, table))
        disassembled.append(line.text(QLocale::c()));
    QCOMPARE(disassembled, listedElements(c.result, table));
    QCOMPARE(disassembled.last(), QStringLiteral("STOP"));
}

QTEST_GUILESS_MAIN(tst_Samples)
#include "tst_samples.moc"
