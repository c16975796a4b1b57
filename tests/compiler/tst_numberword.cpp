// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/numberword.h"
#include "compiler/core/programimage.h"

#include <bit>
#include <limits>

#include <QTest>

using namespace compiler;

class tst_NumberWord : public QObject
{
    Q_OBJECT
private slots:
    void numericTestAndValue_data();
    void numericTestAndValue();
    void singleTies_data();
    void singleTies();
};

// word, whether it is a number for the decoder, the value read from it
void tst_NumberWord::numericTestAndValue_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("whole") << QStringLiteral("12") << true << 12.0;
    QTest::newRow("decimal comma") << QStringLiteral("0,5") << true << 0.5;
    QTest::newRow("decimal point") << QStringLiteral("0.5") << true << 0.5;
    QTest::newRow("E exponent") << QStringLiteral("1E3") << true << 1000.0;
    QTest::newRow("D exponent") << QStringLiteral("1D3") << true << 1000.0;
    QTest::newRow("signed exponent") << QStringLiteral("25E-1") << true << 2.5;
    QTest::newRow("signs") << QStringLiteral("-2,5") << true << -2.5;
    QTest::newRow("plus") << QStringLiteral("+3") << true << 3.0;
    QTest::newRow("trailing mark") << QStringLiteral("1.") << true << 1.0;
    QTest::newRow("leading mark") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("leading comma") << QStringLiteral(",5") << true << 0.5;
    QTest::newRow("mark then exponent") << QStringLiteral("1.E2") << true << 100.0;
    QTest::newRow("hexadecimal, unsigned") << QStringLiteral("&HFFFF") << true << 65535.0;
    QTest::newRow("hexadecimal, lower case") << QStringLiteral("&hff") << true << 255.0;
    QTest::newRow("octal") << QStringLiteral("&O17") << true << 15.0;
    QTest::newRow("beyond double: infinity") << QStringLiteral("1E400") << true << inf;
    QTest::newRow("beyond double, negative") << QStringLiteral("-1E400") << true << -inf;
    QTest::newRow("below double: zero") << QStringLiteral("1E-400") << true << 0.0;
    // not numbers; the value is what reading from the start gives, the rest ignored
    QTest::newRow("digit groups") << QStringLiteral("1.000,5") << false << 1.0;
    QTest::newRow("groups the other way") << QStringLiteral("1,000.5") << false << 1.0;
    QTest::newRow("second comma") << QStringLiteral("1,5,5") << false << 1.5;
    QTest::newRow("bare exponent") << QStringLiteral("1E") << false << 1.0;
    QTest::newRow("exponent sign only") << QStringLiteral("1E+") << false << 1.0;
    QTest::newRow("bare &H") << QStringLiteral("&H") << false << 0.0;
    QTest::newRow("hex digits then more") << QStringLiteral("&HFG") << false << 15.0;
    QTest::newRow("no octal digit") << QStringLiteral("&O8") << false << 0.0;
    QTest::newRow("digits then letters") << QStringLiteral("12AB") << false << 12.0;
    QTest::newRow("point only") << QStringLiteral(".") << false << 0.0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << false << 0.0;
    QTest::newRow("exponent only") << QStringLiteral("E5") << false << 0.0;
    QTest::newRow("glued comment") << QStringLiteral("5%") << false << 5.0;
    QTest::newRow("other digits") << QStringLiteral("\u0661") << false << 0.0;
}

void tst_NumberWord::numericTestAndValue()
{
    QFETCH(QString, word);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    QCOMPARE(isNumberWord(word), isNumber);
    QCOMPARE(readNumberValue(word), value);
}

// Words beside a tie of two singles: the value read (double precision) is rounded to the nearest
// single, ties to even. 16777217 = 2^24 + 1 lies halfway between the singles 16777216
// (0x4B800000) and 16777218 (0x4B800001); expected bits worked out by hand from that.
void tst_NumberWord::singleTies_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<quint32>("bits"); // the single, as the image holds it after the 6E marker
    QTest::newRow("the tie: to even") << QStringLiteral("16777217") << quint32(0x4B800000);
    QTest::newRow("16 digits, just above the tie")
        << QStringLiteral("16777217.00000001") << quint32(0x4B800001);
    QTest::newRow("16 digits, just below the tie")
        << QStringLiteral("16777216.99999999") << quint32(0x4B800000);
    QTest::newRow("17 digits in the exponent form")
        << QStringLiteral("1677721700000001E-8") << quint32(0x4B800001);
    QTest::newRow("20 digits, above the tie by less than a double holds")
        << QStringLiteral("16777217.000000000001") << quint32(0x4B800000);
    QTest::newRow("the next tie: to even") << QStringLiteral("16777219") << quint32(0x4B800002);
    QTest::newRow("16 digits, decimal comma")
        << QStringLiteral("-16777217,00000001") << quint32(0xCB800001);
}

void tst_NumberWord::singleTies()
{
    QFETCH(QString, word);
    QFETCH(quint32, bits);
    QCOMPARE(std::bit_cast<quint32>(roundToSingle(readNumberValue(word))), bits);
}

QTEST_MAIN(tst_NumberWord)
#include "tst_numberword.moc"
