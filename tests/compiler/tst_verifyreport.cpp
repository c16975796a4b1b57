// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The report on a device's program that differs from the compiled one: each case compiles a
// source, compiles a second one for what the device holds (or edits its frame by hand), and
// checks every line of the report.
#include "compiler/core/compiler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/core/verifyreport.h"

#include <QTest>

using namespace compiler;

namespace {

InstructionTable table()
{
    return InstructionTable::loadFile(QStringLiteral(QZ_TEST_DATA_DIR "/instrlists/test.txt"))
        .table;
}

struct Compiled
{
    CompileResult result;
    ProgramImage image;
};

Compiled compile(const QString &text)
{
    Compiled c;
    CompileInput in;
    in.caption = QStringLiteral("program");
    in.text = text;
    in.locale = QLocale::c();
    c.result = CompileFile(in, table(), c.image);
    return c;
}

QByteArray reply(QByteArray frame)
{
    frame.append(std::max<qsizetype>(0, 265 - frame.size()), '\0');
    return frame;
}

} // namespace

class tst_VerifyReport : public QObject
{
    Q_OBJECT
private slots:
    void sourceMap();
    void report_data();
    void report();
    void editedFrame_data();
    void editedFrame();
};

void tst_VerifyReport::sourceMap()
{
    const Compiled c = compile(QStringLiteral("  ldk 2,5\tmul % LDK 3\n\nLDK   &HFF STOP"));
    const SourceMap expected {
        {5, 1, 1, QStringLiteral("LDK"), 2},   {6, 5, 1, QStringLiteral("2,5"), 6},
        {11, 1, 1, QStringLiteral("MUL"), 10}, {12, 1, 3, QStringLiteral("LDK"), 0},
        {13, 5, 3, QStringLiteral("&HFF"), 6}, {18, 1, 3, QStringLiteral("STOP"), 11},
    };
    QCOMPARE(c.result.sourceMap.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(c.result.sourceMap[i] == expected[i], qPrintable(QString::number(i)));
}

void tst_VerifyReport::report_data()
{
    QTest::addColumn<QString>("compiled");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("sourceLines");
    // LDK 0B, ADD 14, MUL 16, STOP 73; 12.5 is 6E 00 00 48 41, 12.75 6E 00 00 4C 41
    QTest::newRow("the same") << QStringLiteral("LDK 12.5\nSTOP")
                              << QStringLiteral("LDK 12.5\nSTOP") << QStringList() << QList<int>();
    QTest::newRow("one number changed")
        << QStringLiteral("LDK 1\nLDK 12.5\nADD\nSTOP")
        << QStringLiteral("LDK 1\nLDK 12.75\nADD\nSTOP")
        << QStringList {QStringLiteral("Checksum: compiled 03 CE, on the device 03 D2"),
                        QStringLiteral("Line 2, \"12.5\" at byte 12: compiled 6E 00 00 48 41, on "
                                       "the device 6E 00 00 4C 41 = 1.275E+01")}
        << QList<int> {0, 2};
    QTest::newRow("instruction changed")
        << QStringLiteral("LDK 1 ADD\nSTOP") << QStringLiteral("LDK 1 MUL\nSTOP")
        << QStringList {QStringLiteral("Checksum: compiled 02 C6, on the device 02 C8"),
                        QStringLiteral("Line 1, \"ADD\" at byte 11: compiled 14, on the device 16 "
                                       "= MUL")}
        << QList<int> {0, 1};
    QTest::newRow("element dropped: the shifted tail once")
        << QStringLiteral("LDK 1\nADD\nLDK 2\nMUL\nSTOP")
        << QStringLiteral("LDK 1\nLDK 2\nMUL\nSTOP")
        << QStringList {QStringLiteral("Frame length: compiled 24 bytes, on the device 23 bytes"),
                        QStringLiteral("Checksum: compiled 03 9C, on the device 03 87"),
                        QStringLiteral("Line 2, \"ADD\" at byte 11: compiled 14, missing on the "
                                       "device; from here on the device's program lies 1 byte "
                                       "earlier")}
        << QList<int> {0, 0, 2};
    QTest::newRow("element inserted")
        << QStringLiteral("LDK 1\nADD\nSTOP") << QStringLiteral("LDK 1\n2\nADD\nSTOP")
        << QStringList {QStringLiteral("Frame length: compiled 17 bytes, on the device 22 bytes"),
                        QStringLiteral("Checksum: compiled 02 C6, on the device 03 79"),
                        QStringLiteral("Line 2, \"ADD\" at byte 11: on the device before it 6E 00 "
                                       "00 00 40 = 2.0E+00, not compiled; from here on the "
                                       "device's program lies 5 bytes later")}
        << QList<int> {0, 0, 2};
    QTest::newRow("number became an instruction")
        << QStringLiteral("LDK 1\nADD\nSTOP") << QStringLiteral("LDK MUL\nADD\nSTOP")
        << QStringList {QStringLiteral("Frame length: compiled 17 bytes, on the device 13 bytes"),
                        QStringLiteral("Checksum: compiled 02 C6, on the device 01 AB"),
                        QStringLiteral("Line 1, \"1\" at byte 6: compiled 6E 00 00 80 3F, on the "
                                       "device 16 = MUL; from here on the device's program lies "
                                       "4 bytes earlier")}
        << QList<int> {0, 0, 1};
    QTest::newRow("tail missing")
        << QStringLiteral("LDK 1\nADD\nMUL\nSTOP") << QStringLiteral("LDK 1\nSTOP")
        << QStringList {QStringLiteral("Frame length: compiled 18 bytes, on the device 16 bytes"),
                        QStringLiteral("Checksum: compiled 02 DD, on the device 02 B1"),
                        QStringLiteral("Line 2, \"ADD\" at byte 11 and the element after it: "
                                       "compiled 14 16, missing on the device; from here on the "
                                       "device's program lies 2 bytes earlier")}
        << QList<int> {0, 0, 2};
    QTest::newRow("more after the end")
        << QStringLiteral("LDK\nSTOP") << QStringLiteral("LDK\nSTOP ADD")
        << QStringList {QStringLiteral("Frame length: compiled 11 bytes, on the device 12 bytes"),
                        QStringLiteral("Checksum: compiled 01 7F, on the device 01 94"),
                        QStringLiteral("Line 2, \"STOP\" at byte 6: on the device after it 14 = "
                                       "ADD, not compiled")}
        << QList<int> {0, 0, 2};
}

void tst_VerifyReport::report()
{
    QFETCH(QString, compiled);
    QFETCH(QString, device);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, sourceLines);
    const Compiled ours = compile(compiled);
    const Compiled theirs = compile(device);
    QVERIFY(ours.result.finished && theirs.result.finished);
    const VerifyReport report = verifyReport(
        ours.image, ours.result.sourceMap, reply(theirs.image.frameBytes()), table(), QLocale::c());
    QStringList got;
    QList<int> gotLines;
    for (const VerifyReportLine &line : report.lines) {
        got.append(line.text);
        gotLines.append(line.sourceLine);
    }
    QCOMPARE(got, lines);
    QCOMPARE(gotLines, sourceLines);
    QCOMPARE(report.same(), lines.isEmpty());
}

void tst_VerifyReport::editedFrame_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QStringList>("lines");
    // the compiled program is "LDK 1 / STOP": 10 02 07 FF 00 0B 6E 00 00 80 3F 73 02 B1 10 03
    QTest::newRow("unknown code")
        << QByteArray::fromHex("100207ff000b6e0000803fee02b11003")
        << QStringList {QStringLiteral("Line 2, \"STOP\" at byte 11: compiled 73, on the device EE "
                                       "= unknown code")};
    QTest::newRow("header and trailer")
        << QByteArray::fromHex("100207fe000b6e0000803f7302b11004")
        << QStringList {QStringLiteral("Header: compiled 10 02 FF 00, on the device 10 02 FE 00"),
                        QStringLiteral("Trailer: compiled 10 03, on the device 10 04")};
    QTest::newRow("no program on the device")
        << QByteArray::fromHex("100200ff0000001003")
        << QStringList {QStringLiteral("Frame length: compiled 16 bytes, on the device 9 bytes"),
                        QStringLiteral("The device holds no program")};
}

void tst_VerifyReport::editedFrame()
{
    QFETCH(QByteArray, device);
    QFETCH(QStringList, lines);
    const Compiled ours = compile(QStringLiteral("LDK 1\nSTOP"));
    QCOMPARE(ours.image.frameBytes().toHex(), QByteArray("100207ff000b6e0000803f7302b11003"));
    const VerifyReport report
        = verifyReport(ours.image, ours.result.sourceMap, reply(device), table(), QLocale::c());
    QStringList got;
    for (const VerifyReportLine &line : report.lines)
        got.append(line.text);
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(tst_VerifyReport)
#include "tst_verifyreport.moc"
