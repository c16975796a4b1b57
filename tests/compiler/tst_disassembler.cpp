// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"

#include <QTest>

using namespace compiler;

namespace {

InstructionTable sampleTable()
{
    return InstructionTable::fromPairs({{QStringLiteral("NOP"), 0},
                                        {QStringLiteral("LDK"), 11},
                                        {QStringLiteral("LOAD"), 11}, // same code: LDK is shown
                                        {QStringLiteral("NUM"), 110}, // never: 110 opens a number
                                        {QStringLiteral("STOP"), 115}});
}

// A received image: the header, then the code given in hex from index 5, then filler up to
// the 265 bytes a device reply holds at least.
QByteArray received(const QByteArray &codeHex, qsizetype size = 265)
{
    QByteArray bytes = QByteArray::fromHex("100200ff00") + QByteArray::fromHex(codeHex);
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\x01');
    return bytes;
}

QStringList texts(QByteArrayView bytes, const InstructionTable &table = sampleTable())
{
    QStringList out;
    for (const DisassembledLine &line : disassemble(bytes, table))
        out.append(line.text(QLocale::c()));
    return out;
}

} // namespace

class tst_Disassembler : public QObject
{
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
    void positionsAndKinds();
    void scanCoversTheWholeCodeArea();
    void neverReadsPastTheBytes_data();
    void neverReadsPastTheBytes();
    void codeWrittenAsTextIsNeverShown();
    void downloadListText();
};

// code bytes from index 5 (hex), the lines listed
void tst_Disassembler::elements_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("STOP alone") << QByteArray("73") << QStringList {QStringLiteral("STOP")};
    QTest::newRow("1 then STOP") << QByteArray("6e0000803f73")
                                 << QStringList {QStringLiteral("1.0E+00"), QStringLiteral("STOP")};
    QTest::newRow("two numbers in a row")
        << QByteArray("6e000048416e0000803f73")
        << QStringList {QStringLiteral("1.25E+01"), QStringLiteral("1.0E+00"),
                        QStringLiteral("STOP")};
    QTest::newRow("unknown code skipped")
        << QByteArray("0b99000b73")
        << QStringList {QStringLiteral("LDK"), QStringLiteral("NOP"), QStringLiteral("LDK"),
                        QStringLiteral("STOP")};
    QTest::newRow("stored zero") << QByteArray("6e0000000073")
                                 << QStringList {QStringLiteral("0.0E+00"), QStringLiteral("STOP")};
    QTest::newRow("110 and 115 inside a number are data")
        << QByteArray("6e6e736e3f73")
        << QStringList {QStringLiteral("9.314488E-01"), QStringLiteral("STOP")};
    QTest::newRow("the scan ends at STOP")
        << QByteArray("73 0b 0b") << QStringList {QStringLiteral("STOP")};
    QTest::newRow("infinities and not a number")
        << QByteArray("6e0000807f 6e000080ff 6e0000c07f 6e00000080 73")
        << QStringList {QStringLiteral("Inf"), QStringLiteral("-Inf"), QStringLiteral("NaN"),
                        QStringLiteral("-0.0E+00"), QStringLiteral("STOP")};
}

void tst_Disassembler::elements()
{
    QFETCH(QByteArray, code);
    QFETCH(QStringList, lines);
    QCOMPARE(texts(received(code)), lines);
}

void tst_Disassembler::positionsAndKinds()
{
    const auto lines = disassemble(received("0b6e0000803f73"), sampleTable());
    QCOMPARE(lines.size(), std::size_t(3));
    QCOMPARE(lines[0].kind, DisassembledLine::Kind::Instruction);
    QCOMPARE(lines[0].code, std::uint8_t(11));
    QCOMPARE(lines[0].position, 5);
    QCOMPARE(lines[1].kind, DisassembledLine::Kind::Number);
    QCOMPARE(lines[1].value, 1.0f);
    QCOMPARE(lines[1].position, 6);
    QCOMPARE(lines[2].position, 11);
}

// A finished image's code may reach index 245; nothing from 246 on is an element.
void tst_Disassembler::scanCoversTheWholeCodeArea()
{
    // 240 NOPs, STOP at 245
    QStringList full = texts(received(QByteArray(480, '0') + "73"));
    QCOMPARE(full.size(), 241);
    QCOMPARE(full.last(), QStringLiteral("STOP"));

    // no STOP at all: elements start at 5 to 245 only
    full = texts(received(QByteArray(600, '0') + "73"));
    QCOMPARE(full.size(), 241);
    QVERIFY(!full.contains(QStringLiteral("STOP")));

    // a number may start at 245, its bytes lying beyond
    full = texts(received(QByteArray(480, '0')
                          + "6e0000803f"
                            "73"));
    QCOMPARE(full.size(), 241);
    QCOMPARE(full.last(), QStringLiteral("1.0E+00"));
}

void tst_Disassembler::neverReadsPastTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nothing") << QByteArray() << QStringList();
    QTest::newRow("header only") << QByteArray::fromHex("100200ff00") << QStringList();
    QTest::newRow("code without STOP ends with the bytes")
        << QByteArray::fromHex("100200ff000b0b")
        << QStringList {QStringLiteral("LDK"), QStringLiteral("LDK")};
    QTest::newRow("number cut short")
        << QByteArray::fromHex("100200ff000b6e000080") << QStringList {QStringLiteral("LDK")};
    QTest::newRow("number exactly at the end")
        << QByteArray::fromHex("100200ff006e0000803f") << QStringList {QStringLiteral("1.0E+00")};
}

void tst_Disassembler::neverReadsPastTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // a copy of exactly the bytes on the heap, so a read past its end is caught by the sanitizers
    const std::unique_ptr<char[]> exact(new char[std::size_t(bytes.size()) + 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    QCOMPARE(texts(QByteArrayView(exact.get(), bytes.size())), lines);
}

void tst_Disassembler::codeWrittenAsTextIsNeverShown()
{
    const InstructionTable table
        = InstructionTable::parse("\"LDK\",\"11\"\nSTOP,115\n", QStringLiteral("Instrlist.txt"))
              .table;
    QCOMPARE(texts(received("0b73"), table), QStringList {QStringLiteral("STOP")});
}

void tst_Disassembler::downloadListText()
{
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    const auto lines = disassemble(received("6e0000204073"), sampleTable());
    QCOMPARE(formatDownloadList(lines, when, QLocale(QLocale::Italian, QLocale::Italy)),
             QStringLiteral("02/01/26  03:04:05  Disassemblato\r\n"
                            "2,5E+00\r\n"
                            "STOP\r\n"));
    QCOMPARE(formatDownloadList({}, when, QLocale::c()),
             QStringLiteral("2 Jan 2026  03:04:05  Disassemblato\r\n"));
}

QTEST_GUILESS_MAIN(tst_Disassembler)
#include "tst_disassembler.moc"
