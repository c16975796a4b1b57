// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/listingwriter.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"
#include "tests/compiler/sampletable.h"

#include <cmath>
#include <limits>
#include <numeric>

#include <QTest>

using namespace compiler;

namespace {

InstructionTable sampleTable()
{
    return testsamples::sampleTable({{QStringLiteral("ADD"), 21}, // a second ADD: never used
                                     {QStringLiteral("lower"), 1}});
}

// Builds an image for one test and reads back what was written.
struct Fixture
{
    ProgramImage image;
    ImageBuilder builder {image};
    DecodeState state;
    InstructionTable table = sampleTable();
    Fixture() { builder.start(); }
    QByteArray code() const
    {
        QByteArray out;
        for (int i = kCodeStart; i < builder.writeIndex(); ++i)
            out += char(image.at(i));
        return out;
    }
    QString line(QStringView text, const QLocale &locale = QLocale::c())
    {
        state.illegal = false;
        return DecodeLine(table, prepareLine(text), state, builder, locale);
    }
};

} // namespace

class tst_SourceLine : public QObject
{
    Q_OBJECT
private slots:
    void numbersRoundToSingle_data();
    void numbersRoundToSingle();
    void listing_data();
    void listing();
    void numbersFollowTheLocale();
    void lineNumberCountsEveryLine();
    void listingNumbersLinesAsWritten();
    void stopIsTheCode115();
    void fullWorkAreaIsAFault();
    void codeThatIsNoByteIsAFault_data();
    void codeThatIsNoByteIsAFault();
    void statusIsClearedByEveryInstruction();
};

// word, the four bytes written after 110 (binary32, least significant first)
void tst_SourceLine::numbersRoundToSingle_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tenth") << QStringLiteral("0,1") << QByteArray::fromHex("cdcccc3d");
    QTest::newRow("tie to even") << QStringLiteral("16777217") << QByteArray::fromHex("0000804b");
    QTest::newRow("largest single")
        << QStringLiteral("3.4028235E38") << QByteArray::fromHex("ffff7f7f");
    QTest::newRow("infinity") << QStringLiteral("1E39") << QByteArray::fromHex("0000807f");
    QTest::newRow("negative infinity")
        << QStringLiteral("-1D39") << QByteArray::fromHex("000080ff");
    QTest::newRow("hex") << QStringLiteral("&HFFFF") << QByteArray::fromHex("00ff7f47");
    QTest::newRow("negative zero") << QStringLiteral("-0") << QByteArray::fromHex("00000080");
}

void tst_SourceLine::numbersRoundToSingle()
{
    QFETCH(QString, word);
    QFETCH(QByteArray, bytes);
    Fixture f;
    DecodeNumber(word, f.builder, f.state);
    QCOMPARE(f.code().toHex(), (QByteArray("\x6e") + bytes).toHex());
    QCOMPARE(f.builder.checksum(),
             110 + std::accumulate(bytes.begin(), bytes.end(), 0, [](int s, char c) {
                 return s + static_cast<std::uint8_t>(c);
             }));
    QVERIFY(!f.state.status);
}

// source line, listing, code bytes (hex), illegal
void tst_SourceLine::listing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("illegal");
    QTest::newRow("mnemonic, number, comment")
        << QStringLiteral("LDK 2,5 % two and a half") << QStringLiteral("1:  LDK 2.5E+00")
        << QByteArray("0b6e00002040") << false;
    QTest::newRow("empty line") << QString() << QStringLiteral("1: ") << QByteArray() << false;
    QTest::newRow("spaces and tabs only")
        << QStringLiteral("  \t \t ") << QStringLiteral("1: ") << QByteArray() << false;
    QTest::newRow("comment only") << QStringLiteral("% LDK 1") << QStringLiteral("1: ")
                                  << QByteArray() << false;
    QTest::newRow("repeated spaces and tabs change nothing")
        << QStringLiteral("  LDK   1\t\tADD  ") << QStringLiteral("1:  LDK 1.0E+00 ADD")
        << QByteArray("0b6e0000803f14") << false;
    QTest::newRow("lower case compiles as upper case")
        << QStringLiteral("ldk 1 add") << QStringLiteral("1:  LDK 1.0E+00 ADD")
        << QByteArray("0b6e0000803f14") << false;
    QTest::newRow("first ADD wins")
        << QStringLiteral("ADD") << QStringLiteral("1:  ADD") << QByteArray("14") << false;
    QTest::newRow("percent glued to a word makes it unknown")
        << QStringLiteral("LDK% 1") << QStringLiteral("1:  LDK% 1.0E+00")
        << QByteArray("6e0000803f") << true;
    QTest::newRow("digits then letters are a mnemonic")
        << QStringLiteral("12AB") << QStringLiteral("1:  12AB") << QByteArray() << true;
    QTest::newRow("digit groups are a mnemonic")
        << QStringLiteral("1.000,5") << QStringLiteral("1:  1.000,5") << QByteArray() << true;
    QTest::newRow("lower-case entry is never matched")
        << QStringLiteral("lower") << QStringLiteral("1:  LOWER") << QByteArray() << true;
    QTest::newRow("words after STOP are still encoded")
        << QStringLiteral("STOP LDK 0") << QStringLiteral("1:  STOP LDK 0.0E+00")
        << QByteArray("730b6e00000000") << false;
    QTest::newRow("number forms") << QStringLiteral("&HFF 1D3 .5 1. -0,001")
                                  << QStringLiteral("1:  2.55E+02 1.0E+03 5.0E-01 1.0E+00 -1.0E-03")
                                  << QByteArray("6e00007f43"
                                                "6e00007a44"
                                                "6e0000003f"
                                                "6e0000803f"
                                                "6e6f1283ba")
                                  << false;
    QTest::newRow("infinity") << QStringLiteral("1E39 -1E39") << QStringLiteral("1:  Inf -Inf")
                              << QByteArray("6e0000807f6e000080ff") << false;
}

void tst_SourceLine::listing()
{
    QFETCH(QString, source);
    QFETCH(QString, listing);
    QFETCH(QByteArray, code);
    QFETCH(bool, illegal);
    Fixture f;
    QCOMPARE(f.line(source), listing);
    QCOMPARE(f.code().toHex(), code);
    QCOMPARE(f.state.illegal, illegal);
}

void tst_SourceLine::numbersFollowTheLocale()
{
    Fixture f;
    QCOMPARE(f.line(u"LDK 2.5 0,1", QLocale(QLocale::Italian, QLocale::Italy)),
             QStringLiteral("1:  LDK 2,5E+00 1,0E-01"));
}

void tst_SourceLine::lineNumberCountsEveryLine()
{
    Fixture f;
    f.line(u"LDK");
    f.line(u"");
    f.line(u"% only a comment");
    QCOMPARE(f.line(u"ADD"), QStringLiteral("4:  ADD"));
    QCOMPARE(f.state.lineNumber, 4);
}

void tst_SourceLine::listingNumbersLinesAsWritten()
{
    // counted up from the last across every carry (9, 99, ... 99999), and any other number
    // written whole: a restart, a jump, a number after a jump, the ends of an int
    QList<int> numbers(100001);
    std::iota(numbers.begin(), numbers.end(), 1);
    numbers << 1 << 7 << 5 << 6 << 0 << -1 << -1 << 0 << std::numeric_limits<int>::max()
            << std::numeric_limits<int>::min() << 10 << 11;
    QString written;
    QString expected;
    {
        ListingWriter out(written);
        for (const int n : std::as_const(numbers)) {
            out.lineNumber(n);
            expected += QString::number(n) + QStringLiteral(": ");
        }
    }
    QCOMPARE(written, expected);
}

void tst_SourceLine::stopIsTheCode115()
{
    // the mnemonic plays no part: any entry with the code 115 stops
    Fixture f;
    f.table = InstructionTable::fromPairs({{QStringLiteral("HALT"), 115}});
    f.line(u"HALT");
    QVERIFY(f.state.stop);
}

// Past index 512 nothing is written: the fault is the status line's text, the listing
// shows 0.0E+00 for a number and nothing after the space for an instruction, and the write
// index, the sum and the illegal flag stay as they were.
void tst_SourceLine::fullWorkAreaIsAFault()
{
    Fixture f;
    while (f.builder.writeIndex() < 511)
        f.builder.appendCode(1);
    const int sum = f.builder.checksum();
    QCOMPARE(f.line(u"1 LDK ADD LDK"), QStringLiteral("1:  0.0E+00 LDK ADD "));
    QCOMPARE(f.builder.writeIndex(), 513);
    QCOMPARE(f.builder.checksum(), sum + 11 + 20);
    QVERIFY(!f.state.illegal);
    QCOMPARE(f.state.faults, (std::vector<FaultRun> {{DecodeFault::OutOfRange, 2, 1}}));
    QCOMPARE(f.state.status, DecodeFault::OutOfRange);
    QCOMPARE(DecodeNumber(u"2", f.builder, f.state), 0.0f);
    QCOMPARE(DecodeInstruction(f.table, u"STOP", f.state, f.builder), QString());
    QCOMPARE(f.state.faults, (std::vector<FaultRun> {{DecodeFault::OutOfRange, 4, 1}}));
    QVERIFY(!f.state.stop);
}

void tst_SourceLine::codeThatIsNoByteIsAFault_data()
{
    QTest::addColumn<QByteArray>("instrlist");
    QTest::addColumn<DecodeFault>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("above 255") << QByteArray("BAD,256") << DecodeFault::Overflow
                               << QStringLiteral("Overflow");
    QTest::newRow("negative") << QByteArray("BAD,-1") << DecodeFault::Overflow
                              << QStringLiteral("Overflow");
    QTest::newRow("rounds to 256")
        << QByteArray("BAD,255.5") << DecodeFault::Overflow << QStringLiteral("Overflow");
    QTest::newRow("text") << QByteArray("BAD,\"X\"") << DecodeFault::TypeMismatch
                          << QStringLiteral("Type mismatch");
    QTest::newRow("boolean") << QByteArray("BAD,#TRUE#") << DecodeFault::TypeMismatch
                             << QStringLiteral("Type mismatch");
}

void tst_SourceLine::codeThatIsNoByteIsAFault()
{
    QFETCH(QByteArray, instrlist);
    QFETCH(DecodeFault, fault);
    QFETCH(QString, text);
    Fixture f;
    f.table = InstructionTable::parse(instrlist, QStringLiteral("Instrlist.txt")).table;
    QCOMPARE(f.line(u"BAD 1"), QStringLiteral("1:   1.0E+00"));
    QCOMPARE(f.code().toHex(), QByteArray("6e0000803f"));
    QCOMPARE(f.state.faults, (std::vector<FaultRun> {{fault, 1, 1}}));
    QCOMPARE(f.state.status, fault);
    QCOMPARE(faultText(fault), text);
    QVERIFY(!f.state.illegal);
}

// The status line shows the fault of the last instruction word; numbers and empty words leave
// it alone.
void tst_SourceLine::statusIsClearedByEveryInstruction()
{
    Fixture f;
    f.table = InstructionTable::parse("BAD,300\nLDK,11\n", QStringLiteral("Instrlist.txt")).table;
    f.line(u"1");
    QVERIFY(!f.state.status);
    f.line(u"BAD");
    f.line(u"1  2");
    QCOMPARE(f.state.status, DecodeFault::Overflow);
    f.line(u"UNKNOWN");
    QCOMPARE(f.state.status, DecodeFault::None);
    f.line(u"LDK");
    QCOMPARE(f.state.status, DecodeFault::None);
    f.line(u"BAD");
    QCOMPARE(DecodeInstruction(f.table, u"", f.state, f.builder), QString());
    QCOMPARE(f.state.status, DecodeFault::Overflow);
    // the same fault twice, with other words between them, is one run from line 2
    QCOMPARE(f.state.faults, (std::vector<FaultRun> {{DecodeFault::Overflow, 2, 2}}));
}

QTEST_GUILESS_MAIN(tst_SourceLine)
#include "tst_sourceline.moc"
